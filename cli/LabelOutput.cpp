/*
 * Gathers a batch's rows as label rows and writes the carrier's files at the end. Add builds each
 * label from the row's written values. It reports the row's changes and problems on standard
 * error, and then keeps the label or holds it back. Finish lays the kept rows out as files,
 * writing them to a folder or to standard output. Summary reports the kept and held-back counts.
 */
#include "cli/LabelOutput.h"

#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleMessages.h"
#include "cli/CsvOutput.h"
#include "platform/Platform.h"
#include "shipping/LabelFiles.h"

#include <system_error>

namespace quilla {

LabelOutput::LabelOutput(Preset preset, const LabelSettings& settings, bool includeUnsure,
                         const std::tm& writtenAt, const AnsiCodec& codec, const PostalCodeList* postalCodes)
    : preset_(preset), mapping_(settings.MappingFor(preset)), constants_(settings.constants),
      includeUnsure_(includeUnsure), writtenAt_(writtenAt), codec_(codec), postalCodes_(postalCodes)
{
}

void LabelOutput::Add(const BatchRow& row)
{
    LabelRow label = BuildLabelRow(row.Written(), mapping_, constants_, writtenAt_, codec_, postalCodes_);
    const std::u16string source = SourceText(row.source) + u": ";
    for (const std::u16string& change : label.changes) {
        SayLine(source + change);
    }
    for (const std::u16string& problem : label.problems) {
        SayLine(source + std::u16string(kStatusNeedsLook) + u": " + problem);
    }
    // A held-back row has already had its changes and problems said, so the user sees why it is
    // missing.
    if (label.NeedsLook() && !includeUnsure_) {
        SayLine(source + std::u16string(kBatchLabelHeldBack));
        ++heldBack_;
        return;
    }
    rows_.push_back(std::move(label));
}

bool LabelOutput::Finish(const std::filesystem::path& folder, bool force) const
{
    const std::vector<LabelFile> files = LabelFiles(preset_, rows_, writtenAt_);
    if (folder.empty()) {
        // The layout has no row limit (CommandLine refuses it otherwise): one file at most.
        CsvOutput output({}, codec_);
        // With no kept rows there is no file, and Finish alone runs, so standard output gets
        // nothing and the call succeeds.
        if ((!files.empty() && !output.Write(files.front().text)) || !output.Finish()) {
            SayProblem(std::u16string(kBatchLabelNotWritten) + u"-");
            return false;
        }
        return true;
    }
    for (const LabelFile& file : files) {
        // Every target is checked before any is written, so a refusal leaves the folder as it was.
        if (!force && CsvTargetExists(folder / ToFsPath(file.name))) {
            SayProblem(std::u16string(kBatchOutputExists) + PathText(folder / ToFsPath(file.name)));
            return false;
        }
    }
    const LabelFilesWritten written = WriteLabelFiles(folder, files, codec_);
    if (!written.status) {
        // The file at index written.count is named as the one that failed.
        SayProblem(std::u16string(kBatchLabelNotWritten) +
                   PathText(folder / ToFsPath(files[written.count].name)) + u": " +
                   FailureText(written.status));
        return false;
    }
    return true;
}

std::u16string LabelOutput::Summary() const
{
    return BatchLabelSummaryText(static_cast<std::int64_t>(rows_.size()), heldBack_);
}

} // namespace quilla
