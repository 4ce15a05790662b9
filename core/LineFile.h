#pragma once

#include "core/AnsiCodec.h"
#include "core/IoStatus.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The escaped line file that carries both the pattern ("zetra.sys") and the
// scratch copy of the current mail ("zetra.tmp"). Every line starts with "::>",
// "," is stored as "#$%&" and "，" as "##$$%%&&", lines end in CR LF, and the
// bytes are in the ANSI code page.
//
// Line splitting, decided once for both files so that positions learnt from a
// pattern apply to a mail:
//  - only CR LF ends a line; a lone CR or a lone LF stays a character of its line;
//  - blanks at either end of a line are kept, never trimmed.

inline constexpr std::u16string_view kLineStartMark = u"::>";

// The stored text of `text` (CR LF line ends expected), before encoding.
std::u16string EscapeLineText(std::u16string_view text);

// One stored line (without its CR LF) with escapes undone and start marks removed.
std::u16string UnescapeLine(std::u16string_view item);

// The lines held by a decoded file, each unescaped. A last line without CR LF
// is delivered as well; nothing follows a final CR LF.
std::vector<std::u16string> SplitLineFileText(std::u16string_view decoded);

// The bytes of the line file that holds `text`: escaped, then encoded a piece
// at a time. WriteLineFile writes exactly these.
std::string EncodeLineFile(std::u16string_view text, const AnsiCodec& codec);

// The lines the bytes of a line file hold: decoded, split and unescaped.
// ReadLineFile reads exactly these.
std::vector<std::u16string> DecodeLineFile(std::string_view bytes, const AnsiCodec& codec);

// The lines `text` gives when written to a line file and read back, without
// the file: what a pattern's positions are counted against.
std::vector<std::u16string> LinesThroughLineFile(std::u16string_view text, const AnsiCodec& codec);

// Replaces the file at `path` in one piece with the escaped form of `text`.
IoStatus WriteLineFile(const std::filesystem::path& path, std::u16string_view text, const AnsiCodec& codec);

struct LineFileContents
{
    std::vector<std::u16string> lines; // the lines read up to the end or to the first failure
    IoStatus status;
};

LineFileContents ReadLineFile(const std::filesystem::path& path, const AnsiCodec& codec);

} // namespace quilla
