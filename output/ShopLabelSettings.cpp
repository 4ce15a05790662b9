/*
 * Reads, stores and checks the shop's label settings in the data folder, showing a warning over
 * the main window when reading or storing them fails. Reading returns settings even after a
 * warning, so a problem there never stops the caller by itself. Storing returns whether it
 * succeeded.
 */
#include "output/ShopLabelSettings.h"

#include "app/UserTexts.h"

namespace quilla {

LabelSettings ShopLabelSettings(OutputContext& context)
{
    LabelSettingsRead read =
        ReadLabelSettings(context.state.InData(kLabelSettingsFileName), context.platform.Codec());
    // A non-empty problem text is shown as it stands, and the settings read with it are still
    // returned.
    if (!read.problem.empty()) {
        context.dialogs.Show(kMainCaption, read.problem, MessageIcon::Warning, MessageButtons::Ok);
    }
    return std::move(read.settings);
}

const PostalCodeList* InstalledPostalCodes(const OutputContext& context)
{
    return PostalCodesBeside(ToFsPath(context.state.InstallFolder));
}

bool SaveShopLabelSettings(OutputContext& context, const LabelSettings& settings)
{
    const IoStatus written =
        WriteLabelSettings(context.state.InData(kLabelSettingsFileName), settings, context.platform.Codec());
    if (!written) {
        context.dialogs.Show(kMainCaption, MessageLines({kLabelSettingsNotSaved, FailureText(written)}),
                             MessageIcon::Warning, MessageButtons::Ok);
    }
    return static_cast<bool>(written);
}

std::vector<ShopConstant> MissingConstants(const LabelSettings& settings, Preset preset)
{
    std::vector<ShopConstant> missing;
    // Each constant that the preset's mapping requires is kept when its value is empty, in the
    // order RequiredConstants gives; an empty result means nothing is missing.
    for (const ShopConstant constant : RequiredConstants(settings.MappingFor(preset))) {
        if (settings.constants[constant].empty()) {
            missing.push_back(constant);
        }
    }
    return missing;
}

} // namespace quilla
