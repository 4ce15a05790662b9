#pragma once

#include "core/AnsiCodec.h"
#include "core/CodePageRoundTrip.h"
#include "core/IoStatus.h"
#include "core/PatternLoading.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

using FieldValues = std::array<std::u16string, kFieldCount>;

// Cuts the 25 values out of the mail's lines with the pattern's positions.
// A field gets the text of its line from its column on, less its trail; an
// undefined field, a missing line or a line shorter than the column give an
// empty value, and a value shorter than the trail stays whole.
FieldValues CutFields(const std::vector<std::u16string>& mailLines, const PatternState& pattern);

// The positional rule for one value on its line: from `column` (1-based) on,
// less `trail` characters; empty if the line is shorter than the column, and
// whole if shorter than the trail.
std::u16string_view CutAtPosition(std::u16string_view line, std::int32_t column, std::int32_t trail);

struct Extraction
{
    std::vector<std::u16string> MailLines;
    FieldValues FieldValue;
    IoStatus Scratch; // whether the mail went through the scratch file whole
};

// Writes the mail (CR LF line ends) to the scratch file and reads it back, so
// that the mail is split into lines exactly as the pattern was, then cuts the
// fields. If the scratch file cannot be written, no line is read and every
// value is empty; if it cannot be read back whole, the lines read before the
// failure are cut. Either way `Scratch` says why.
Extraction ExtractFields(std::u16string_view mailText, const PatternState& pattern,
                         const std::filesystem::path& scratchFile, const AnsiCodec& codec);

// ExtractFields without the scratch file: the mail goes through the same
// escaping and code page in memory (CodePageRoundTrip), so its lines and
// values are those ExtractFields gives when the file is written and read whole.
// Safe on any thread when the codec is.
Extraction ExtractFieldsInMemory(std::u16string_view mailText, const PatternState& pattern,
                                 const CodePageRoundTrip& roundTrip);

} // namespace quilla
