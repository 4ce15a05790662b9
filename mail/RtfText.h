#pragma once

#include "mail/MailCharsets.h"

#include <string>
#include <string_view>

namespace quilla {

struct RtfText
{
    std::u16string text; // line ends as the RTF writes them: CR LF for \par, \line and \row
    bool html = false;   // the RTF wraps an HTML mail (\fromhtml1): `text` is the page
};

// The text of an RTF document as a word processor shows it: groups of
// formatting (fonts, colours, styles, pictures, fields' instructions) left
// out, \par and \line as line ends, \tab and \cell as tabs, \uN characters,
// and \'xx bytes and 8-bit text decoded in the document's code page
// (\ansicpg932) or its font's character set (\fcharset128), through
// `decoders`. An HTML mail Outlook wrapped in RTF gives its page back: the
// HTML between the \htmlrtf parts and in the \*\htmltag groups. Never fails;
// unbalanced groups are read as far as they go.
RtfText TextOfRtf(std::string_view rtf, const MailDecoders& decoders);

} // namespace quilla
