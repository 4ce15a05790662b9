/*
 * Turns the program's arguments into one Command. The loop reads them left to right: a plain
 * argument becomes an input, a flag sets its BatchOptions field, and a value-taking option
 * consumes the next argument. The first bad option, or --help, returns at once. After the loop the
 * kind is chosen in a fixed order (show-text, then no inputs, then propose-pattern, then the
 * label-file check, then an ordinary batch). A repeated option keeps its last value.
 */
#include "cli/CommandLine.h"

#include "app/UserTexts.h"
#include "core/PatternProposal.h"
#include "core/Utf8Text.h"

#include <optional>

namespace quilla {

std::u16string PathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    return path.u16string();
#else
    return FromUtf8(path.native());
#endif
}

namespace {

// Only kind and problem are set; every other field keeps its default.
Command BadUsage(std::u16string problem)
{
    Command command;
    command.kind = CommandKind::BadUsage;
    command.problem = std::move(problem);
    return command;
}

// The preset a --format value names into `format`, "quilla" (the pattern's
// own CSV) as none; false for any other value.
bool TakeFormat(std::u16string_view name, std::optional<Preset>& format)
{
    // Reset first, so a later "--format quilla" clears a carrier chosen by an earlier --format.
    format.reset();
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        if (name == LayoutOf(static_cast<Preset>(preset)).id) {
            format = static_cast<Preset>(preset);
        }
    }
    // "quilla" returns true and leaves format empty, which means the pattern's own CSV.
    return format || name == u"quilla";
}

} // namespace

Command ParseCommandLine(const std::vector<std::filesystem::path>& arguments)
{
    Command command;
    command.kind = CommandKind::Batch;
    BatchOptions& batch = command.batch;
    std::optional<std::filesystem::path> showText;
    std::optional<std::filesystem::path> proposed;
    bool optionsEnded = false;

    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::filesystem::path& argument = arguments[at];
        const std::u16string text = PathText(argument);
        // Anything shorter than two code units, anything not starting with "-", and everything
        // after "--" is an input. So "-" and "mail.eml" are inputs, and after "--" so is
        // "--force".
        if (optionsEnded || text.size() < 2 || text[0] != u'-') {
            batch.inputs.push_back(argument); // "-" alone is an input too: a file of that name
            continue;
        }
        if (text == u"--") {
            optionsEnded = true;
            continue;
        }
        // Help wins only if no earlier argument was bad, since errors return as soon as they are
        // met.
        if (text == u"--help" || text == u"-h") {
            command.kind = CommandKind::Help;
            return command;
        }
        if (text == u"--status-columns") {
            batch.statusColumns = true;
            continue;
        }
        if (text == u"--include-duplicates") {
            batch.includeDuplicates = true;
            continue;
        }
        if (text == u"--force") {
            batch.force = true;
            continue;
        }
        if (text == u"--include-unsure-labels") {
            batch.includeUnsureLabels = true;
            continue;
        }
        // Every other argument starting with "-" that is not one of these value-taking options is
        // refused, for example "-x" or "--outptu".
        if (text != u"--pattern" && text != u"--output" && text != u"--reading" && text != u"--show-text" &&
            text != u"--format" && text != u"--label-settings" && text != u"--propose-pattern") {
            return BadUsage(std::u16string(kBatchUnknownOption) + text);
        }
        // Checked before the value is taken, so the index never passes the end of arguments.
        if (at + 1 == arguments.size()) {
            return BadUsage(std::u16string(kBatchMissingValue) + text);
        }
        // Advancing `at` consumes the value, so a value beginning with "-" (such as the "-" in
        // "--output -") is never read as an option or an input.
        const std::filesystem::path& value = arguments[++at];
        if (text == u"--pattern") {
            batch.pattern = value;
        } else if (text == u"--output") {
            // "-" is standard output, as the empty path is.
            batch.outputIsDash = PathText(value) == u"-";
            batch.output = batch.outputIsDash ? std::filesystem::path() : value;
        } else if (text == u"--reading") {
            const std::u16string reading = PathText(value);
            if (reading == u"landmarks") {
                batch.reading = RowReading::Landmarks;
            } else if (reading == u"positions") {
                batch.reading = RowReading::Positions;
            } else {
                return BadUsage(std::u16string(kBatchBadReading) + reading);
            }
        } else if (text == u"--format") {
            if (!TakeFormat(PathText(value), batch.format)) {
                return BadUsage(std::u16string(kBatchBadFormat) + PathText(value));
            }
        } else if (text == u"--label-settings") {
            batch.labelSettings = value;
        } else if (text == u"--propose-pattern") {
            proposed = value;
        } else {
            // Only --show-text is left to reach this branch.
            showText = value;
        }
    }

    // Show-text is decided before anything else, so it overrides --propose-pattern and needs no
    // inputs; any input makes the command bad usage.
    if (showText) {
        if (!batch.inputs.empty()) {
            return BadUsage(std::u16string(kBatchShowTextTakesOneMail));
        }
        command.kind = CommandKind::ShowText;
        command.mail = *showText;
        return command;
    }
    if (batch.inputs.empty()) {
        return BadUsage(std::u16string(kBatchNoInputs));
    }
    // The proposal takes its mails from batch.inputs, so the empty-inputs refusal above also
    // covers it.
    if (proposed) {
        if (batch.inputs.size() > kMostProposalMails) {
            return BadUsage(std::u16string(kProposeTooManyMails));
        }
        command.kind = CommandKind::ProposePattern;
        command.proposed = *proposed;
        return command;
    }
    // A layout with a row limit may split the labels into several files, and standard output can
    // hold only one; LabelOutput::Finish relies on this refusal.
    if (batch.format && batch.outputIsDash && LayoutOf(*batch.format).rowsPerFile != 0) {
        return BadUsage(std::u16string(kBatchLabelsNotOneFile));
    }
    return command;
}

} // namespace quilla
