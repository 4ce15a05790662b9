#pragma once

#include <cstddef>
#include <string>

namespace quilla::sample {

// The order confirmation form of a typical Japanese web shop: the pattern the
// user marked on it, and mails of that form grown to a chosen size by their
// list of ordered items. Both have CR LF line ends, as the text box gives them.

// The form with the 25 markers in place of the customer's data.
std::u16string PatternText();

// A mail of the form with the customer's data filled in, whose item list is
// repeated until the text holds at least `codeUnits` UTF-16 code units.
std::u16string MailText(std::size_t codeUnits);

// The value that extraction must give field `field` for a mail of MailText.
std::u16string ExpectedValue(std::size_t field);

} // namespace quilla::sample
