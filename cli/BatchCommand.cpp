#include "cli/BatchCommand.h"

#include "app/ApplicationState.h"
#include "app/DataFolder.h"
#include "app/LocalTime.h"
#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "batch/BatchHistory.h"
#include "batch/BatchRun.h"
#include "batch/Duplicates.h"
#include "batch/MailReading.h"
#include "batch/MailSources.h"
#include "batch/RowStatusText.h"
#include "cli/ConsoleMessages.h"
#include "cli/CsvOutput.h"
#include "cli/LabelOutput.h"
#include "core/LineFile.h"
#include "platform/Console.h"
#include "shipping/PostalCodeList.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>

namespace quilla {

namespace {

// The data folder as the program's start-up composes it: the install
// folder's name inside the user's application-data folder.
std::optional<std::filesystem::path> DataFolderOf(Platform& platform)
{
    const FolderPath install = platform.InstallFolder();
    const FolderPath applicationData = platform.ApplicationDataFolder(NativeWindow{});
    if (!install.usable || !applicationData.usable || install.path.empty()) {
        return std::nullopt;
    }
    return ToFsPath(ComposeDataFolder(applicationData.path, install.path));
}

// The pattern, or the message that says why there is none to read with.
std::optional<PatternState> LoadBatchPattern(const std::filesystem::path& file, const MarkerSet& markers,
                                             const AnsiCodec& codec)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        SayProblem(std::u16string(kBatchNoPattern) + PathText(file));
        return std::nullopt;
    }
    LineFileContents contents = ReadLineFile(file, codec);
    if (!contents.status) {
        SayProblem(std::u16string(kBatchPatternUnreadable) + PathText(file) + u": " +
                   FailureText(contents.status));
        return std::nullopt;
    }
    PatternState pattern = CompilePattern(std::move(contents.lines), markers);
    bool anyField = false;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        anyField = anyField || pattern.IsDefined(field);
    }
    if (!anyField) {
        SayProblem(std::u16string(kBatchPatternWithoutFields) + PathText(file));
        return std::nullopt;
    }
    return pattern;
}

// The line that counts the mails read while a batch runs, drawn over itself
// on a terminal and never written anywhere else.
class ProgressLine
{
public:
    ProgressLine() : shown_(IsTerminal(ConsoleStream::Error)), start_(std::chrono::steady_clock::now()) {}

    void Show(const BatchProgress& progress)
    {
        if (!shown_) {
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const auto mails = static_cast<std::int64_t>(progress.mailsDone);
        const auto rate = seconds > 0 ? static_cast<std::int64_t>(static_cast<double>(mails) / seconds) : 0;
        std::u16string line = BatchProgressText(mails, rate);
        // Wide characters take two columns: clear as many as the longest line might.
        width_ = std::max(width_, line.size() * 2);
        line.resize(width_, u' ');
        WriteConsoleText(ConsoleStream::Error, u"\r" + line);
    }

    void Clear()
    {
        if (shown_ && width_ > 0) {
            // Built in place: GCC's -Wrestrict misreads the chain of
            // concatenations that would say the same.
            std::u16string blank(width_ + 2, u' ');
            blank.front() = u'\r';
            blank.back() = u'\r';
            WriteConsoleText(ConsoleStream::Error, blank);
        }
    }

private:
    bool shown_;
    std::chrono::steady_clock::time_point start_;
    std::size_t width_ = 0;
};

// A row that is not OK, with its reason, on standard error.
void ReportRow(const BatchRow& row, ProgressLine& progressLine)
{
    if (row.status == RowStatus::Ok) {
        return;
    }
    std::u16string line = SourceText(row.source) + u": " + std::u16string(RowStatusText(row.status));
    if (!row.reason.empty()) {
        line += u": " + row.reason;
    }
    progressLine.Clear();
    SayLine(line);
}

// Compares the batch with the last one read with the same pattern, as the
// batch window does, and files it as the last one.
void FileInHistory(const std::filesystem::path& dataFolder, const PatternState& pattern,
                   const StatusCounts& counts, const AnsiCodec& codec)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error)) {
        return;
    }
    const std::filesystem::path historyFile = dataFolder / ToFsPath(kBatchHistoryFileName);
    const std::uint64_t key = PatternKey(pattern);
    const NotOkShare now = ShareOf(counts);
    if (const std::optional<NotOkShare> last = LastShare(historyFile, key, codec);
        last && FarAboveLast(now, *last)) {
        SayProblem(LayoutWarningText(now, *last));
    }
    if (const IoStatus filed = RememberShare(historyFile, key, now, codec); !filed) {
        SayProblem(PathText(historyFile) + u": " + FailureText(filed));
    }
}

void SayCsvNotWritten(const BatchOptions& options, const CsvOutput& csv)
{
    if (options.output.empty()) {
        SayProblem(std::u16string(kBatchCsvNotWritten) + u"-");
    } else {
        SayProblem(std::u16string(kBatchCsvNotWritten) + PathText(options.output) + u": " +
                   FailureText(csv.FileStatus()));
    }
}

// The shop's label settings: the file named, else the data folder's (none
// there: the defaults). A settings file that cannot be read is said, and the
// defaults serve.
LabelSettings ShopLabelSettings(const BatchOptions& options,
                                const std::optional<std::filesystem::path>& dataFolder,
                                const AnsiCodec& codec)
{
    std::filesystem::path settingsFile = options.labelSettings;
    if (settingsFile.empty() && dataFolder) {
        settingsFile = *dataFolder / ToFsPath(kLabelSettingsFileName);
    }
    LabelSettingsRead settings;
    if (!settingsFile.empty()) {
        settings = ReadLabelSettings(settingsFile, codec);
        if (!settings.problem.empty()) {
            SayProblem(settings.problem + u": " + PathText(settingsFile));
        }
    }
    return settings.settings;
}

// Where label files go: the folder --output names, the current one without
// it, standard output (empty) for "-".
std::optional<std::filesystem::path> LabelFolder(const BatchOptions& options)
{
    if (options.outputIsDash) {
        return std::filesystem::path();
    }
    std::error_code error;
    const std::filesystem::path folder =
        options.output.empty() ? std::filesystem::current_path(error) : options.output;
    if (error || !std::filesystem::is_directory(folder, error)) {
        SayProblem(std::u16string(kBatchNoLabelFolder) + PathText(folder));
        return std::nullopt;
    }
    return folder;
}

} // namespace

int RunBatchCommand(const BatchOptions& options, Platform& platform, BatchInterruption& interruption)
{
    const AnsiCodec& codec = platform.Codec();
    if (!codec.Available()) {
        SayProblem(kCodePageMissing);
        SayProblem(kAddCodePage);
        return kExitNotDone;
    }
    const std::optional<std::filesystem::path> dataFolder = DataFolderOf(platform);
    std::filesystem::path patternFile = options.pattern;
    if (patternFile.empty()) {
        if (!dataFolder) {
            SayProblem(kBatchNoDataFolder);
            return kExitNotDone;
        }
        patternFile = *dataFolder / ToFsPath(kPatternFileName);
    }
    // Checked before any mail is read: a refusal costs nothing.
    std::optional<std::filesystem::path> labelFolder;
    if (options.format) {
        labelFolder = LabelFolder(options);
        if (!labelFolder) {
            return kExitNotDone;
        }
    } else if (!options.output.empty() && !options.force && CsvTargetExists(options.output)) {
        SayProblem(std::u16string(kBatchOutputExists) + PathText(options.output));
        return kExitNotDone;
    }
    const MarkerSet markers = BuildMarkers();
    std::optional<PatternState> pattern = LoadBatchPattern(patternFile, markers, codec);
    if (!pattern) {
        return kExitNotDone;
    }

    BatchCsvOptions csvOptions;
    csvOptions.includeAllRows = options.includeDuplicates;
    csvOptions.statusColumns = options.statusColumns;
    // The rows go out as they arrive, in order: nothing of a row is kept past
    // its line of the CSV but what tells later duplicates from it. Label rows
    // are kept to the end, which names their files.
    std::optional<LabelOutput> labels;
    std::optional<CsvOutput> csv;
    if (options.format) {
        const FolderPath install = platform.InstallFolder();
        labels.emplace(*options.format, ShopLabelSettings(options, dataFolder, codec),
                       options.includeUnsureLabels, LocalTimeNow(), codec,
                       install.usable ? PostalCodesBeside(ToFsPath(install.path)) : nullptr);
    } else {
        csv.emplace(options.output, codec);
        interruption.RemoveWhenAbandoned(csv->ScratchFile());
        if (!csv->Write(BatchCsvHeader(*pattern, markers, csvOptions))) {
            SayCsvNotWritten(options, *csv);
            return kExitNotDone;
        }
    }

    const BatchPattern batchPattern(*pattern, markers, codec);
    DuplicateFinder duplicates;
    StatusCounts counts;
    ProgressLine progressLine;
    // A CSV that cannot be written stops the run, and so does the user.
    std::stop_source stop;
    const std::stop_callback onInterrupt(interruption.Token(), [&stop] { stop.request_stop(); });
    std::u16string line;
    RunBatch(
        ListMailSources(options.inputs),
        [&batchPattern](const BatchMail& mail) { return ReadBatchMail(mail, batchPattern); },
        [&](BatchRow&& row) {
            row.chosen = options.reading;
            duplicates.Mark(row);
            counts.Add(row.status);
            ReportRow(row, progressLine);
            if (labels) {
                if (GoesIntoCsv(row, csvOptions)) {
                    labels->Add(row);
                }
                return;
            }
            line.clear();
            AppendBatchCsvRow(line, row, *pattern, csvOptions);
            if (!csv->Write(line)) {
                stop.request_stop();
            }
        },
        [&progressLine](const BatchProgress& progress) { progressLine.Show(progress); }, stop.get_token());
    progressLine.Clear();
    // An interrupt that comes after this no longer stops the batch: the CSV
    // is put in place and the run ends as usual.
    if (interruption.Interrupted()) {
        if (csv) {
            csv->Abandon();
        }
        // Label files are written only at the end: none went out.
        SayProblem(BatchInterruptedText(counts.Total(), csv && options.output.empty()));
        return kExitInterrupted;
    }
    if (csv && !csv->Finish()) {
        SayCsvNotWritten(options, *csv);
        return kExitNotDone;
    }
    if (labels && !labels->Finish(*labelFolder, options.force)) {
        return kExitNotDone;
    }

    SayLine(SummaryText(counts));
    if (labels) {
        SayLine(labels->Summary());
    }
    if (dataFolder) {
        FileInHistory(*dataFolder, *pattern, counts, codec);
    }
    const bool heldBack = labels && labels->HeldBack() > 0;
    return counts.ok == counts.Total() && !heldBack ? kExitAllOk : kExitNeedsLook;
}

} // namespace quilla
