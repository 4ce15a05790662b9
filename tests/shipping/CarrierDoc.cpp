/*
 * Reads the carrier page line by line as UTF-8 into layouts keyed by id. A "## id: ..." heading
 * opens or reopens a layout, and the settings bullets and numbered table rows after it fill that
 * layout until the next heading. Lines before such a heading, or under a heading without ": ", are
 * skipped.
 */
#include "tests/shipping/CarrierDoc.h"

#include "core/Utf8Text.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quilla::testing {

namespace {

// Splits a row such as "| 1 | 名前 | ○ |" into "1", "名前" and "○": it drops two characters at each
// end, then cuts at each " | ".
std::vector<std::u16string> Cells(std::u16string_view row)
{
    std::vector<std::u16string> cells;
    row.remove_prefix(2); // "| "
    row.remove_suffix(2); // " |"
    for (std::size_t bar; (bar = row.find(u" | ")) != std::u16string_view::npos; row.remove_prefix(bar + 3)) {
        cells.emplace_back(row.substr(0, bar));
    }
    cells.emplace_back(row);
    return cells;
}

} // namespace

std::map<std::u16string, DocLayout> ReadCarrierDoc()
{
    std::ifstream in(QUILLA_CARRIERS_DOC);
    if (!in) {
        throw std::runtime_error("cannot read " QUILLA_CARRIERS_DOC);
    }
    std::map<std::u16string, DocLayout> layouts;
    DocLayout* layout = nullptr;
    for (std::string bytes; std::getline(in, bytes);) {
        const std::u16string line = FromUtf8(bytes);
        const std::u16string_view text = line;
        if (text.starts_with(u"## ")) {
            const std::size_t colon = text.find(u": ");
            // The id is the text between "## " and ": ", and a repeated id reopens the same entry.
            layout = colon == std::u16string_view::npos ? nullptr : &layouts[line.substr(3, colon - 3)];
        } else if (layout == nullptr) {
            continue;
        } else if (text.starts_with(u"- header row: ")) {
            layout->headerRow = text.ends_with(u": yes");
        } else if (text.starts_with(u"- rows per file: ")) {
            layout->rowsPerFile = text.substr(17);
        } else if (text.starts_with(u"- file name: ")) {
            layout->fileName = text.substr(13);
        } else if (text.starts_with(u"| ") && text.size() > 2 && text[2] >= u'0' && text[2] <= u'9') {
            const std::vector<std::u16string> cells = Cells(text);
            layout->columns.push_back({std::stoi(ToUtf8(cells.at(0))), cells.at(1), cells.at(2) == u"○"});
        }
    }
    return layouts;
}

} // namespace quilla::testing
