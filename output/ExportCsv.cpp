#include "output/ExportCsv.h"

#include "app/Utf8Text.h"
#include "core/CsvRow.h"
#include "core/WholeFile.h"
#include "output/MailFields.h"

#include <filesystem>

namespace quilla {

namespace {

std::u16string CsvPath(OutputContext& context)
{
    // Without a desktop folder the file goes to the root, as the name joined to an empty folder.
    std::u16string path = context.platform.desktopFolder(context.mainWindow);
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
    const std::u16string question = std::u16string(kCsvFileName) + u" 上書きしますか？";
    return context.dialogs.show(kCsvTitle, question, MessageIcon::None, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void ReportWriteFailure(OutputContext& context, const IoStatus& status)
{
    const std::u16string text = std::u16string(kCsvFileName) + u" を書き込めませんでした\r\n" +
                                FromUtf8(status.reason) +
                                u"\r\n表計算ソフトで開いている場合は、閉じてからもう一度お試し下さい";
    context.dialogs.show(kCsvTitle, text, MessageIcon::Warning, MessageButtons::Ok);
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
