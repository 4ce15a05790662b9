// Pattern loading and extraction on an arbitrary pattern file and an arbitrary
// mail. The input is the pattern file's bytes, then four 0xFF bytes (which code
// page 932 never uses), then the mail as UTF-16LE; without the separator the
// whole input is the pattern and the mail is empty.
//
// Beyond not crashing: every defined field's marker stands where its position
// says, inside its line; every value is a piece of its mail line starting at
// the field's column; an undefined field's value is empty. The reading by
// landmarks of the same mail: a value is the piece of the mail line it was
// found on that begins where its finding says, after the line's quote prefix
// when the mail was read without them; a field not found or not defined is
// empty, and only a field found can be unsure of its line.

#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"
#include "core/PatternLoading.h"
#include "core/QuotePrefix.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSeparator = "\xFF\xFF\xFF\xFF";

void CheckPattern(const quilla::PatternState& pattern, const quilla::MarkerSet& markers)
{
    for (std::size_t field = 0; field < markers.size(); ++field) {
        if (!pattern.IsDefined(field)) {
            QUILLA_FUZZ_CHECK(pattern.FieldColumn[field] == 0 && pattern.FieldLine[field] == 0);
            continue;
        }
        const auto line = static_cast<std::size_t>(pattern.FieldLine[field]);
        QUILLA_FUZZ_CHECK(line <= pattern.PatternLines.size());
        const std::u16string& text = pattern.PatternLines[line - 1];
        const auto column = static_cast<std::size_t>(pattern.FieldColumn[field]);
        const auto trail = static_cast<std::size_t>(pattern.FieldTrail[field]);
        QUILLA_FUZZ_CHECK(pattern.FieldTrail[field] >= 0);
        QUILLA_FUZZ_CHECK(column - 1 + markers[field].size() + trail == text.size());
        QUILLA_FUZZ_CHECK(text.compare(column - 1, markers[field].size(), markers[field]) == 0);
    }
}

void CheckValues(const quilla::Extraction& extraction, const quilla::PatternState& pattern)
{
    for (std::size_t field = 0; field < extraction.FieldValue.size(); ++field) {
        const std::u16string& value = extraction.FieldValue[field];
        if (!pattern.IsDefined(field)) {
            QUILLA_FUZZ_CHECK(value.empty());
            continue;
        }
        const auto line = static_cast<std::size_t>(pattern.FieldLine[field]);
        if (line > extraction.MailLines.size()) {
            QUILLA_FUZZ_CHECK(value.empty());
            continue;
        }
        const std::u16string& mailLine = extraction.MailLines[line - 1];
        const auto column = static_cast<std::size_t>(pattern.FieldColumn[field]);
        if (mailLine.size() < column) {
            QUILLA_FUZZ_CHECK(value.empty());
            continue;
        }
        QUILLA_FUZZ_CHECK(mailLine.compare(column - 1, value.size(), value) == 0);
    }
}

void CheckLandmarkReading(const quilla::LandmarkReading& reading, const quilla::Extraction& extraction,
                          const quilla::PatternState& pattern)
{
    for (std::size_t field = 0; field < reading.values.size(); ++field) {
        const quilla::FieldFinding& finding = reading.findings[field];
        const std::u16string& value = reading.values[field];
        QUILLA_FUZZ_CHECK(finding.defined == pattern.IsDefined(field));
        if (!finding.found) {
            QUILLA_FUZZ_CHECK(value.empty() && finding.mailLine == 0 && !finding.moved && !finding.unsure);
            continue;
        }
        QUILLA_FUZZ_CHECK(finding.mailLine >= 1 &&
                          static_cast<std::size_t>(finding.mailLine) <= extraction.MailLines.size());
        QUILLA_FUZZ_CHECK(finding.moved == (finding.mailLine != finding.patternLine));
        const std::u16string& mailLine = extraction.MailLines[static_cast<std::size_t>(finding.mailLine) - 1];
        QUILLA_FUZZ_CHECK(finding.start >= 0 && mailLine.compare(static_cast<std::size_t>(finding.start),
                                                                 value.size(), value) == 0);
        QUILLA_FUZZ_CHECK(!reading.unquoted ||
                          static_cast<std::size_t>(finding.start) >= quilla::QuotePrefixLength(mailLine));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const quilla::IconvAnsiCodec codec;
    static const quilla::MarkerSet markers = quilla::BuildMarkers();
    static const quilla::testing::ScratchFolder folder;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find(kSeparator);
    const std::string_view patternBytes = input.substr(0, separator);
    const std::string_view mailBytes = separator == std::string_view::npos
                                           ? std::string_view()
                                           : input.substr(separator + kSeparator.size());
    const std::u16string mail = quilla::fuzz::Utf16FromBytes(mailBytes);

    const auto patternFile = folder / "zetra.sys";
    quilla::testing::WriteBytes(patternFile, patternBytes);
    quilla::PatternState pattern;
    quilla::LoadPattern(pattern, patternFile, markers, codec);
    CheckPattern(pattern, markers);

    const quilla::Extraction extraction = quilla::ExtractFields(mail, pattern, folder / "zetra.tmp", codec);
    CheckValues(extraction, pattern);
    CheckLandmarkReading(quilla::ReadByLandmarks(extraction.MailLines, pattern, markers), extraction,
                         pattern);
    return 0;
}
