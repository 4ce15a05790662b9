#pragma once

#include <QString>
#include <string>

namespace quilla {

// HTML as a person reads it in a mail program, as lines of text joined by CR
// LF: one line for each paragraph, heading, list item and division, a line
// break where <br> stands, at any depth of tables; a table row whose cells
// hold a line each on one line, its cells separated by a tab (a label and its
// value); a row with a cell of several lines (a layout, an address) as those
// lines, the last line of a cell and the first of the next separated by a
// tab; a picture as its alternative text or nothing; entities decoded, runs
// of white space collapsed, no space at a line's start or end, a no-break
// space as a plain one, scripts and styles left out, no empty line between
// blocks and no line end after the last one.
std::u16string TextOfHtml(const QString& html);

} // namespace quilla
