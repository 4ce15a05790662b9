#pragma once

#include "batch/BatchMail.h"

#include <cstdint>
#include <filesystem>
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
// a row of its own.
struct BatchSource
{
    std::filesystem::path file;
    SourceKind kind = SourceKind::MailFile;
    SourceProblem problem = SourceProblem::None;
    std::u16string reason; // the system's words, for SourceProblem::Unreadable
    std::uintmax_t size = 0;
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

} // namespace quilla
