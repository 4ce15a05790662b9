#pragma once

#include "batch/BatchRow.h"
#include "shipping/LabelLayout.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quilla {

// quilla-batch's exit statuses.
inline constexpr int kExitAllOk = 0;     // every row is OK
inline constexpr int kExitNeedsLook = 1; // some row is 要確認, 項目なし, 重複 or 読めない
inline constexpr int kExitNotDone = 2;   // bad usage, no usable pattern, the CSV not written
// Interrupted by the user (Ctrl-C and the like), no CSV file put in place:
// the shell's status for a program that SIGINT ended, 128 + 2.
inline constexpr int kExitInterrupted = 130;

// What a batch on the command line is asked to do.
struct BatchOptions
{
    std::filesystem::path pattern; // empty: zetra.sys in the data folder
    std::filesystem::path output;  // empty: standard output (label files: the current folder)
    bool outputIsDash = false;     // "--output -": standard output also for label files
    RowReading reading = RowReading::Landmarks;
    bool statusColumns = false;
    bool includeDuplicates = false; // also the rows 重複, 読めない, 項目なし
    bool force = false;             // replace an existing output file
    // A carrier's label files (--format) in place of the pattern's CSV; none: the CSV.
    std::optional<Preset> format;
    std::filesystem::path labelSettings; // empty: zetra-label.sys in the data folder
    bool includeUnsureLabels = false;    // also the label rows that are 要確認
    std::vector<std::filesystem::path> inputs;
};

enum class CommandKind
{
    Batch,
    ShowText,       // print the text read from one mail file
    ProposePattern, // a pattern proposed from one to five mails, written to `proposed`
    Help,
    BadUsage,
};

struct Command
{
    CommandKind kind = CommandKind::BadUsage;
    BatchOptions batch;
    std::filesystem::path mail;     // for ShowText
    std::filesystem::path proposed; // for ProposePattern; its mails are batch.inputs
    std::u16string problem;         // for BadUsage, in the user's words
};

// An argument or a path as the program's text, for a message: on Linux a
// path's bytes need not be UTF-8, and each byte that is not shows as U+FFFD.
std::u16string PathText(const std::filesystem::path& path);

// Reads the arguments after the program's name. Options may stand anywhere
// among the inputs; "--" ends them, so that an input may begin with "-".
Command ParseCommandLine(const std::vector<std::filesystem::path>& arguments);

} // namespace quilla
