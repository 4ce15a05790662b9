#include "output/ExportCsv.h"

#include "app/UserTexts.h"
#include "core/CsvRow.h"
#include "core/WholeFile.h"
#include "output/MailFields.h"

#include <filesystem>

namespace quilla {

namespace {

std::u16string CsvPath(OutputContext& context)
{
    // Without a desktop folder the file goes to the root, as the name joined to an empty folder.
    std::u16string path = context.platform.desktopFolder();
    path += context.platform.pathSeparator();
    path += kCsvFileName;
    return path;
}

bool MayWrite(OutputContext& context, const std::u16string& path)
{
    std::error_code ignored;
    if (!std::filesystem::exists(ToFsPath(path), ignored)) {
        return true;
    }
    return context.dialogs.show(kCsvTitle, kCsvOverwriteQuestion, MessageIcon::None, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void ReportWriteFailure(OutputContext& context, const IoStatus& status)
{
    context.dialogs.show(kCsvTitle, MessageLines({kCsvWriteFailed, FailureText(status), kCsvCloseAndRetry}),
                         MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace

void ExportCsv(OutputContext& context, std::u16string_view mailText)
{
    if (!PrepareOutput(context, mailText, OutputKind::CsvExport)) {
        return;
    }
    const std::u16string row = BuildCsvRow(context.state.FieldValue, context.state.Pattern);

    const std::u16string path = CsvPath(context);
    if (!MayWrite(context, path)) {
        return;
    }
    // Opening the old file after a failed write would show stale data as if it
    // were this mail's: say so instead.
    if (const IoStatus written =
            ReplaceFileContents(ToFsPath(path), context.platform.ansiCodec().encode(row));
        !written) {
        ReportWriteFailure(context, written);
        return;
    }
    context.platform.shellOpen(path);
}

} // namespace quilla
