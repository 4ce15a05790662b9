#pragma once

#include "batch/BatchMail.h"
#include "core/VirtualFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quilla {

enum class SourceKind
{
    MailFile,       // one mail (or any text file)
    Mbox,           // many mails one after the other (MboxReader)
    OutlookMessage, // an Outlook .msg file: one mail, read by the mail layer
};

// A file a batch reads, or a place that could not be read, which still makes
// a row of its own; or a mail held in memory, named by `file`.
struct BatchSource
{
    std::filesystem::path file;
    SourceKind kind = SourceKind::MailFile;
    SourceProblem problem = SourceProblem::None;
    std::u16string reason; // the system's words, for SourceProblem::Unreadable
    std::uintmax_t size = 0;
    std::shared_ptr<const VirtualFile> held; // read in place of `file` when there is one
};

// What a batch reads: the paths the user gave, then the mails held in memory
// (the virtual files a mail program dragged or copied), shared with whoever
// needs their bytes again, such as the hand-off of a row's mail.
struct BatchInputs
{
    std::vector<std::filesystem::path> paths;
    std::vector<std::shared_ptr<const VirtualFile>> held;
};

// The files a batch reads for the paths the user gave, in the order given.
//
// - A file given is read whatever its name: an Outlook message when it
//   starts with the compound file signature, an mbox file when its first
//   line is a separator line (MboxSeparator.h) or when it is empty and has no
//   extension or ".mbox" (an empty mail folder of Thunderbird or Evolution:
//   no mails), a mail file otherwise.
// - A folder is walked through, its entries sorted by name, subfolders where
//   they fall in that order. It gives its ".eml" and ".msg" files, the files
//   whose content shows an mbox, and in a Maildir (a folder with "cur" and
//   "new") every message of "cur" and "new"; its other files (Thunderbird's
//   ".msf" index, pictures, notes) are left out.
// - Symbolic links are followed, each folder is walked once: a link back to
//   a folder above ends there.
// - A FIFO, socket or device is never opened (SourceProblem::NotAFile); a
//   file or folder that cannot be opened is SourceProblem::Unreadable with
//   the system's reason. Inside a folder that holds for an entry only when
//   its name could be a mail's (".eml", ".msg", ".mbox" or no extension).
//
// Nothing is written; files are only opened to read their first bytes.
std::vector<BatchSource> ListMailSources(const std::vector<std::filesystem::path>& inputs);

// The sources of mails held in memory, in their order, each named by its
// file's name and told apart as a file is (an Outlook message by the compound
// file signature, an mbox file by a separator line, a mail otherwise, an
// empty one too); one marked too large is SourceProblem::TooLarge.
std::vector<BatchSource> HeldMailSources(const std::vector<std::shared_ptr<const VirtualFile>>& held);

// Both: the paths' sources, then the held mails'.
std::vector<BatchSource> ListMailSources(const BatchInputs& inputs);

} // namespace quilla
