#include "output/ExportLabel.h"

#include "app/UserTexts.h"
#include "output/OutputPreparation.h"
#include "output/ShopLabelSettings.h"
#include "shipping/LabelFiles.h"
#include "shipping/LabelTexts.h"

#include <filesystem>

namespace quilla {

namespace {

// Asks about a row that needs a look, showing why and what was changed;
// false when nothing is to be written.
bool MayWriteRow(OutputContext& context, std::u16string_view format, const LabelRow& row)
{
    return !row.NeedsLook() ||
           context.dialogs.Show(kCsvTitle, LabelProblemsQuestion(format, row.problems, row.changes),
                                MessageIcon::Warning, MessageButtons::YesNo) == MessageAnswer::Yes;
}

} // namespace

void ExportLabel(OutputContext& context, std::u16string_view mailText, Preset preset,
                 const std::tm& writtenAt, const CompleteLabelSettings& complete)
{
    if (!PrepareOutput(context, mailText, OutputKind::CsvExport)) {
        return;
    }
    LabelSettings settings = ShopLabelSettings(context);
    if (const std::vector<ShopConstant> missing = MissingConstants(settings, preset); !missing.empty()) {
        if (!complete(preset, missing)) {
            return;
        }
        settings = ShopLabelSettings(context);
    }
    const AnsiCodec& codec = context.platform.Codec();
    const LabelRow row = BuildLabelRow(context.state.FieldValue, settings.MappingFor(preset),
                                       settings.constants, writtenAt, codec, InstalledPostalCodes(context));
    const std::u16string_view format = kPresetNames[static_cast<std::size_t>(preset)];
    if (!MayWriteRow(context, format, row)) {
        return;
    }
    // One row makes one file, also for a layout with a row limit.
    const std::vector<LabelFile> files = LabelFiles(preset, {row}, writtenAt);
    const LabelFile& file = files.front();
    // Without a desktop folder the file goes to the root of the current drive, as the CSV does.
    const std::filesystem::path path =
        FileIn(context.platform.DesktopFolder(context.mainWindow.NativeId()), file.name);
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) &&
        context.dialogs.Show(kCsvTitle, BatchCsvOverwriteQuestion(file.name), MessageIcon::None,
                             MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    if (const LabelFilesWritten written = WriteLabelFiles(path.parent_path(), files, codec);
        !written.status) {
        context.dialogs.Show(
            kCsvTitle,
            MessageLines({BatchCsvWriteFailed(file.name), FailureText(written.status), kCsvCloseAndRetry}),
            MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    // The file is not opened: it goes to the carrier's program, its cells
    // without the CSV's guard against formulas, and a spreadsheet that saved
    // it would also take the leading zeros off postal codes and phone numbers.
    std::u16string said = LabelFilesWrittenText({file.name}, 1, 0);
    if (!row.NeedsLook() && !row.changes.empty()) {
        said += u"\r\n\r\n" + LabelChangesText(format, row.changes);
    }
    context.dialogs.Show(kCsvTitle, said, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace quilla
