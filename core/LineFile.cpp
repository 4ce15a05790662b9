#include "core/LineFile.h"

#include "core/WholeFile.h"

#include <algorithm>
#include <array>

namespace quilla {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kComma = u",";
constexpr std::u16string_view kCommaEscape = u"#$%&";
constexpr std::u16string_view kFullWidthComma = u"\uFF0C";
constexpr std::u16string_view kFullWidthCommaEscape = u"##$$%%&&";
constexpr std::u16string_view kLineEndThenMark = u"\r\n::>";

struct Replacement
{
    std::u16string_view from;
    std::u16string_view to;
};

// What writing escapes. Done as in the format's description, each over the
// whole text in turn, these give the same result as in one pass: no `to`
// holds the start of a later `from`.
constexpr std::array kEscaping{
    Replacement{kComma, kCommaEscape},
    Replacement{kFullWidthComma, kFullWidthCommaEscape},
    Replacement{kLineEnd, kLineEndThenMark},
};

// What reading undoes, described as: "#$%&" to a comma, then "##$$%%&&" to a
// full-width comma, then every start mark removed. No two of these sequences
// can overlap, nor one overlap itself, and no replacement makes a new one, so
// one pass gives the same line (the longer escape is tried first, though the
// two never start at the same place).
constexpr std::array kUndoing{
    Replacement{kFullWidthCommaEscape, kFullWidthComma},
    Replacement{kCommaEscape, kComma},
    Replacement{kLineStartMark, u""},
};

// Appends `text` to `out` with every piece that one of `replacements` names
// replaced, in one pass from left to right, so that a mail of many megabytes
// is neither scanned nor copied once per replacement.
template <std::size_t Count>
void AppendReplaced(std::u16string& out, std::u16string_view text, const std::array<Replacement, Count>& replacements)
{
    const auto mayStartOne = [&](char16_t unit) {
        return std::any_of(replacements.begin(), replacements.end(),
                           [unit](const Replacement& entry) { return entry.from[0] == unit; });
    };
    auto plainStart = text.begin(); // start of the run of characters that stay as they are
    for (auto at = std::find_if(text.begin(), text.end(), mayStartOne); at != text.end();
         at = std::find_if(at, text.end(), mayStartOne)) {
        const std::u16string_view rest(at, text.end());
        const auto hit = std::find_if(replacements.begin(), replacements.end(),
                                      [&](const Replacement& entry) { return rest.starts_with(entry.from); });
        if (hit == replacements.end()) {
            ++at;
            continue;
        }
        out.append(plainStart, at);
        out.append(hit->to);
        at += static_cast<std::ptrdiff_t>(hit->from.size());
        plainStart = at;
    }
    out.append(plainStart, text.end());
}

} // namespace

std::u16string EscapeLineText(std::u16string_view text)
{
    std::u16string stored;
    stored.reserve(text.size() + text.size() / 8 + 2 * kLineStartMark.size() + kLineEnd.size());
    stored += kLineStartMark;
    AppendReplaced(stored, text, kEscaping);
    stored += kLineEnd;
    return stored;
}

std::u16string UnescapeLine(std::u16string_view item)
{
    std::u16string line;
    line.reserve(item.size());
    AppendReplaced(line, item, kUndoing);
    return line;
}

std::vector<std::u16string> SplitLineFileText(std::u16string_view decoded)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < decoded.size()) {
        const std::size_t end = decoded.find(kLineEnd, start);
        if (end == std::u16string_view::npos) {
            lines.push_back(UnescapeLine(decoded.substr(start)));
            break;
        }
        lines.push_back(UnescapeLine(decoded.substr(start, end - start)));
        start = end + kLineEnd.size();
    }
    return lines;
}

IoStatus WriteLineFile(const std::filesystem::path& path, std::u16string_view text, const AnsiCodec& codec)
{
    return ReplaceFileContents(path, codec.encode(EscapeLineText(text)));
}

LineFileContents ReadLineFile(const std::filesystem::path& path, const AnsiCodec& codec)
{
    std::string bytes;
    LineFileContents contents;
    contents.status = ReadFileContents(path, bytes);
    if (!contents.status) {
        // A read that fails ends the lines: keep only those completed before it.
        const std::size_t lastEnd = bytes.rfind("\r\n");
        bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 2);
    }
    contents.lines = SplitLineFileText(codec.decode(bytes));
    return contents;
}

} // namespace quilla
