#pragma once

#include "core/IoStatus.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quilla {

// Files beyond this size are refused before they are read. A mail with its
// attachments is far smaller; the text boxes take a 50 MiB paste.
constexpr std::uintmax_t kLargestMailFile = std::uintmax_t{64} << 20;

enum class IntakeProblem
{
    None,
    Empty,          // nothing in the file
    NotText,        // neither a mail nor text: a picture, a program, a document
    OutlookMessage, // an Outlook message (.msg) that cannot be read: damaged, or no libgsf
    NoTextPart,     // a mail without a part to read (only attachments)
    Encrypted,      // a mail encrypted as a whole (PGP/MIME, S/MIME)
    TooLarge,       // beyond kLargestMailFile
    Unreadable,     // the file could not be read; `status` says why
};

// The header fields of a mail a person looks at beside its text, decoded
// (RFC 2047 words, the mail's character set); empty where the mail has none.
struct MailHeaders
{
    std::u16string from;
    std::u16string subject;
    std::u16string date;
    std::string messageId; // as the mail writes it, without the angle brackets
};

struct MailIntake
{
    IntakeProblem problem = IntakeProblem::None;
    std::u16string text;      // CR LF line ends
    std::size_t messages = 0; // mails the file held (an mbox file: the first is read)
    IoStatus status;
    MailHeaders headers; // of the mail read (an Outlook message's too)
};

// The text a person reads in the bytes of a dropped or pasted file: the body
// of a mail (RFC 822 / MIME, or the first mail of an mbox file), the body of
// an Outlook message (OutlookMessage.h), an HTML
// page's text, or a text file, decoded as its bytes say (the Japanese sets
// through SystemMailDecoders.h). Safe on any thread.
MailIntake TextOfMailBytes(std::string_view bytes);

MailIntake TextOfMailFile(const std::filesystem::path& path);

} // namespace quilla
