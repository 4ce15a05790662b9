#pragma once

#include <QString>
#include <string>

namespace quilla {

// HTML as a person reads it in a browser, as lines of text joined by CR LF:
// one line for each paragraph, heading, list item and division, a line break
// where <br> stands, a table row on one line with its cells separated by a
// tab; entities decoded, runs of white space collapsed, no space at a line's
// start or end, a no-break space as a plain one, scripts and styles left out,
// no empty line between blocks and no line end after the last one.
std::u16string TextOfHtml(const QString& html);

} // namespace quilla
