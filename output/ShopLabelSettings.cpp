#include "output/ShopLabelSettings.h"

#include "app/UserTexts.h"

namespace quilla {

LabelSettings ShopLabelSettings(OutputContext& context)
{
    LabelSettingsRead read =
        ReadLabelSettings(context.state.InData(kLabelSettingsFileName), context.platform.Codec());
    if (!read.problem.empty()) {
        context.dialogs.Show(kMainCaption, read.problem, MessageIcon::Warning, MessageButtons::Ok);
    }
    return std::move(read.settings);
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

} // namespace quilla
