#include "output/ExportCsv.h"

#include "app/UserTexts.h"
#include "core/CsvRow.h"
#include "core/WholeFile.h"
#include "output/OutputPreparation.h"

#include <filesystem>

namespace quilla {

namespace {

std::filesystem::path CsvPath(OutputContext& context)
{
    // Without a desktop folder the file goes to the root of the current drive.
    return FileIn(context.platform.DesktopFolder(context.mainWindow.NativeId()), kCsvFileName);
}

bool MayWrite(OutputContext& context, const std::filesystem::path& path)
{
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return true;
    }
    return context.dialogs.Show(kCsvTitle, kCsvOverwriteQuestion, MessageIcon::None, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void ReportWriteFailure(OutputContext& context, const IoStatus& status)
{
    context.dialogs.Show(kCsvTitle, MessageLines({kCsvWriteFailed, FailureText(status), kCsvCloseAndRetry}),
                         MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace

void ExportCsv(OutputContext& context, std::u16string_view mailText)
{
    if (!PrepareOutput(context, mailText, OutputKind::CsvExport)) {
        return;
    }
    const std::u16string row = BuildCsvRow(context.state.FieldValue, context.state.Pattern);

    const std::filesystem::path path = CsvPath(context);
    if (!MayWrite(context, path)) {
        return;
    }
    // Opening the old file after a failed write would show stale data as if it
    // were this mail's: say so instead.
    if (const IoStatus written = ReplaceFileContents(path, context.platform.Codec().Encode(row)); !written) {
        ReportWriteFailure(context, written);
        return;
    }
    context.platform.ShellOpen(path.u16string());
}

} // namespace quilla
