#include "core/FieldExtraction.h"

#include "core/LineFile.h"

namespace quilla {

FieldValues CutFields(const std::vector<std::u16string>& mailLines, const PatternState& pattern)
{
    FieldValues values;
    for (std::size_t field = 0; field < values.size(); ++field) {
        if (!pattern.IsDefined(field)) {
            continue;
        }
        const auto lineNumber = static_cast<std::size_t>(pattern.FieldLine[field]);
        if (mailLines.size() < lineNumber) {
            continue;
        }
        const std::u16string& line = mailLines[lineNumber - 1];
        const auto column = static_cast<std::size_t>(pattern.FieldColumn[field]);
        if (line.size() < column) {
            continue;
        }
        std::u16string_view value = std::u16string_view(line).substr(column - 1);
        const std::int32_t trail = pattern.FieldTrail[field];
        if (trail > 0 && value.size() >= static_cast<std::size_t>(trail)) {
            value.remove_suffix(static_cast<std::size_t>(trail));
        }
        values[field] = std::u16string(value);
    }
    return values;
}

Extraction ExtractFields(std::u16string_view mailText, const PatternState& pattern,
                         const std::filesystem::path& scratchFile, const AnsiCodec& codec)
{
    Extraction extraction;
    extraction.Scratch = WriteLineFile(scratchFile, mailText, codec);
    if (extraction.Scratch) {
        LineFileContents contents = ReadLineFile(scratchFile, codec);
        extraction.MailLines = std::move(contents.lines);
        extraction.Scratch = std::move(contents.status);
    }
    extraction.FieldValue = CutFields(extraction.MailLines, pattern);
    return extraction;
}

} // namespace quilla
