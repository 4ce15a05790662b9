#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quilla {

// Where a mail of a batch came from: a file, and for a file that holds
// several mails (an mbox file) the mail's number in it. A mail held in memory
// (a virtual file a mail program dragged) is named by `file` and found by
// `held`.
struct MailSource
{
    std::filesystem::path file;
    std::size_t numberInFile = 0; // 1-based inside an mbox file; 0 for a file of one mail
    std::size_t held = 0;         // 1-based among the batch's held mails; 0 for a file
};

// Why a source gave no mail bytes at all (a file that cannot be opened, a FIFO,
// a symbolic link that loops); such a mail still makes a row of its own.
enum class SourceProblem
{
    None,
    Unreadable, // could not be opened or read; `reason` says why
    NotAFile,   // a FIFO, a device, a socket: never opened
    TooLarge,   // beyond the largest mail Quilla reads
};

// One mail of a batch, as its source holds it: the bytes of one message (an
// mbox file's separator line and ">From " quoting already undone), or the
// whole of a mail file.
struct BatchMail
{
    std::size_t position = 0; // 0-based order in the batch; rows keep it
    MailSource source;
    std::string bytes;
    SourceProblem problem = SourceProblem::None;
    std::u16string reason; // the system's words for an Unreadable source
};

} // namespace quilla
