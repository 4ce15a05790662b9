#pragma once

#include <cstddef>
#include <string_view>

namespace quilla {

// Whether a line (with or without its line end) is an mbox file's separator
// line. In an mbox file written without quoting ("mboxo"), or by a program
// that forgot it, a body may hold a line that starts with "From " after an
// empty line; so a line counts as a separator only when it looks the way mail
// programs write one (mutt, Thunderbird, Evolution, postfix, Google's export):
//
//   From <sender> <weekday> <month> <day> <hh:mm[:ss]> [<zone>] <year> [<zone>]
//
// <sender> is one word without spaces: an address, "MAILER-DAEMON", or the
// "-" Thunderbird writes; the date is in C's asctime form ("Sat Jan  3
// 01:05:34 1996", any number of spaces between the words), with at most one
// time zone ("+0900", "JST") before or after the year, as Google's export
// puts it before the year. "From here we went on Monday" is body text, and
// so is a line of more than kLongestSeparatorLine bytes.
constexpr std::size_t kLongestSeparatorLine = 1000;

bool IsMboxSeparatorLine(std::string_view line);

// How many mails an mbox file held whole in memory has, split as the batch
// splits one (batch/MboxReader.h): a separator line at the start or after an
// empty line begins a mail, and text before the first separator is one;
// empty lines before anything else are none.
std::size_t CountMboxMails(std::string_view bytes);

} // namespace quilla
