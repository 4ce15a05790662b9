/*
 * Turns a mail's text into lines and cuts the 25 field values out of them at the pattern's fixed
 * positions. ExtractFields splits the text by writing it to a scratch file and reading it back
 * with the codec. ExtractFieldsInMemory gets the lines from a CodePageRoundTrip instead. Both hand
 * the lines to CutFields, which applies CutAtPosition to each defined field.
 */
#include "core/FieldExtraction.h"

#include "core/LineFile.h"

namespace quilla {

std::u16string_view CutAtPosition(std::u16string_view line, std::int32_t column, std::int32_t trail)
{
    // The column is 1-based, so zero or a negative column gives an empty value. On "abc", column 4
    // is empty and column 3 gives "c".
    if (column < 1 || line.size() < static_cast<std::size_t>(column)) {
        return {};
    }
    std::u16string_view value = line.substr(static_cast<std::size_t>(column) - 1);
    // With "12345", trail 2 gives "123" and trail 6 keeps all five units; a trail equal to the
    // length empties the value.
    if (trail > 0 && value.size() >= static_cast<std::size_t>(trail)) {
        value.remove_suffix(static_cast<std::size_t>(trail));
    }
    return value;
}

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
        values[field] = std::u16string(
            CutAtPosition(mailLines[lineNumber - 1], pattern.FieldColumn[field], pattern.FieldTrail[field]));
    }
    return values;
}

Extraction ExtractFields(std::u16string_view mailText, const PatternState& pattern,
                         const std::filesystem::path& scratchFile, const AnsiCodec& codec)
{
    Extraction extraction;
    // When the write fails, nothing is read, MailLines stays empty and CutFields leaves every
    // value empty.
    extraction.Scratch = WriteLineFile(scratchFile, mailText, codec);
    if (extraction.Scratch) {
        LineFileContents contents = ReadLineFile(scratchFile, codec);
        // The lines are kept even when the read status is a failure, so a partial read is still
        // cut.
        extraction.MailLines = std::move(contents.lines);
        extraction.Scratch = std::move(contents.status);
    }
    extraction.FieldValue = CutFields(extraction.MailLines, pattern);
    return extraction;
}

Extraction ExtractFieldsInMemory(std::u16string_view mailText, const PatternState& pattern,
                                 const CodePageRoundTrip& roundTrip)
{
    Extraction extraction;
    extraction.MailLines = roundTrip.Lines(mailText);
    extraction.FieldValue = CutFields(extraction.MailLines, pattern);
    return extraction;
}

} // namespace quilla
