#include "core/LineFile.h"

#include "core/TextReplace.h"
#include "core/WholeFile.h"

namespace quilla {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kComma = u",";
constexpr std::u16string_view kCommaEscape = u"#$%&";
constexpr std::u16string_view kFullWidthComma = u"\uFF0C";
constexpr std::u16string_view kFullWidthCommaEscape = u"##$$%%&&";

} // namespace

std::u16string EscapeLineText(std::u16string_view text)
{
    std::u16string escaped = ReplaceAll(text, kComma, kCommaEscape);
    escaped = ReplaceAll(escaped, kFullWidthComma, kFullWidthCommaEscape);
    escaped = ReplaceAll(escaped, kLineEnd, std::u16string(kLineEnd) + std::u16string(kLineStartMark));
    std::u16string stored(kLineStartMark);
    stored += escaped;
    stored += kLineEnd;
    return stored;
}

std::u16string UnescapeLine(std::u16string_view item)
{
    std::u16string line = ReplaceAll(item, kCommaEscape, kComma);
    line = ReplaceAll(line, kFullWidthCommaEscape, kFullWidthComma);
    return ReplaceAll(line, kLineStartMark, u"");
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
