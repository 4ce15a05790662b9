#include "core/LineFile.h"

#include "core/CommaEscapes.h"
#include "core/UnitScan.h"
#include "core/WholeFile.h"

#include <algorithm>
#include <array>

namespace quilla {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kComma = u",";
constexpr std::u16string_view kFullWidthComma = u"\uFF0C";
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

// Appends `text` to `out` with every piece that one of `Replacements` names
// replaced, in one pass from left to right, so that a mail of many megabytes
// is neither scanned nor copied once per replacement. `FirstUnits` are the
// units that the pieces start with: only where one of them stands is a
// replacement tried.
template <const auto& Replacements, char16_t... FirstUnits>
void AppendReplaced(std::u16string& out, std::u16string_view text)
{
    static_assert(
        std::ranges::all_of(Replacements,
                            [](const Replacement& entry) { return ((entry.from[0] == FirstUnits) || ...); }),
        "every piece to replace starts with one of the units looked for");
    std::size_t plainStart = 0; // start of the run of characters that stay as they are
    for (std::size_t at = FindAnyUnit<FirstUnits...>(text); at < text.size();
         at = FindAnyUnit<FirstUnits...>(text, at)) {
        const std::u16string_view rest = text.substr(at);
        const auto hit = std::ranges::find_if(
            Replacements, [&](const Replacement& entry) { return rest.starts_with(entry.from); });
        if (hit == Replacements.end()) {
            ++at;
            continue;
        }
        out.append(text.substr(plainStart, at - plainStart));
        out.append(hit->to);
        at += hit->from.size();
        plainStart = at;
    }
    out.append(text.substr(plainStart));
}

// The position of the next CR LF in `text` from `from` on, or npos.
std::size_t FindLineEnd(std::u16string_view text, std::size_t from)
{
    for (std::size_t at = FindAnyUnit<kLineEnd[0]>(text, from); at < text.size();
         at = FindAnyUnit<kLineEnd[0]>(text, at + 1)) {
        if (text.substr(at).starts_with(kLineEnd)) {
            return at;
        }
    }
    return std::u16string_view::npos;
}

// Hands the stored text of `text` to `take` a piece at a time, about 32,768
// code units each, so that a mail of many megabytes is never held a second
// time in its stored form, which is longer still.
template <typename Take> void ForEachStoredPiece(std::u16string_view text, Take take)
{
    constexpr std::size_t kPiece = std::size_t{1} << 15;
    std::u16string stored(kLineStartMark);
    stored.reserve(2 * kPiece);
    for (;;) {
        // Escapes are made of single units but for the line end: never end a
        // piece between its CR and its LF.
        std::size_t end = std::min(text.size(), kPiece);
        if (end < text.size() && text[end - 1] == kLineEnd[0]) {
            ++end;
        }
        AppendReplaced<kEscaping, kComma[0], kFullWidthComma[0], kLineEnd[0]>(stored, text.substr(0, end));
        text.remove_prefix(end);
        if (text.empty()) {
            stored += kLineEnd;
            take(std::u16string_view(stored));
            return;
        }
        take(std::u16string_view(stored));
        stored.clear();
    }
}

} // namespace

std::u16string EscapeLineText(std::u16string_view text)
{
    std::u16string stored;
    stored.reserve(text.size() + text.size() / 8 + 2 * kLineStartMark.size() + kLineEnd.size());
    ForEachStoredPiece(text, [&stored](std::u16string_view piece) { stored += piece; });
    return stored;
}

std::u16string UnescapeLine(std::u16string_view item)
{
    std::u16string line;
    line.reserve(item.size());
    AppendReplaced<kUndoing, kCommaEscape[0], kLineStartMark[0]>(line, item);
    return line;
}

std::vector<std::u16string> SplitLineFileText(std::u16string_view decoded)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < decoded.size()) {
        const std::size_t end = FindLineEnd(decoded, start);
        if (end == std::u16string_view::npos) {
            lines.push_back(UnescapeLine(decoded.substr(start)));
            break;
        }
        lines.push_back(UnescapeLine(decoded.substr(start, end - start)));
        start = end + kLineEnd.size();
    }
    return lines;
}

std::string EncodeLineFile(std::u16string_view text, const AnsiCodec& codec)
{
    std::string bytes;
    ForEachStoredPiece(text, [&](std::u16string_view piece) { bytes += codec.Encode(piece); });
    return bytes;
}

std::vector<std::u16string> DecodeLineFile(std::string_view bytes, const AnsiCodec& codec)
{
    return SplitLineFileText(codec.Decode(bytes));
}

std::vector<std::u16string> LinesThroughLineFile(std::u16string_view text, const AnsiCodec& codec)
{
    return DecodeLineFile(EncodeLineFile(text, codec), codec);
}

IoStatus WriteLineFile(const std::filesystem::path& path, std::u16string_view text, const AnsiCodec& codec)
{
    return ReplaceFileContents(path, EncodeLineFile(text, codec));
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
    contents.lines = DecodeLineFile(bytes, codec);
    return contents;
}

} // namespace quilla
