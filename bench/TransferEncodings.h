#pragma once

#include <string>
#include <string_view>

namespace quilla::bench {

// The transfer encodings the generated mails are sent in, written as a mail
// program writes them: lines of at most 76 characters, LF line ends.

// Base64 in lines of 76 characters, each ended by LF.
std::string Base64Lines(std::string_view bytes);

// Base64 on one line, for an encoded word.
std::string Base64(std::string_view bytes);

// Quoted-printable of text with LF line ends: every byte beyond ASCII, "=" and
// a blank before a line end as =XX, soft line breaks to keep lines at 76.
std::string QuotedPrintable(std::string_view text);

} // namespace quilla::bench
