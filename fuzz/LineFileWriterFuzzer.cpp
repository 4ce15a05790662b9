// The writer on arbitrary UTF-16 text, lone surrogates included, read back:
// the stored form is the one the format describes, there are as many lines as
// the text has CR LF pairs plus one, and a line without escapes of its own
// keeps its length, so the positions on it do not move: each of its code units
// comes back as itself, as its look-alike from core/LookAlikes.h, or as "?".

#include "core/LookAlikes.h"
#include "fuzz/FormatReference.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the code page gives back for `written`, when it holds the character
// only as a look-alike.
char16_t LookAlikeOf(char16_t written)
{
    for (const quilla::LookAlike& entry : quilla::kCodePageLookAlikes) {
        if (entry.character == written) {
            return entry.codePageCharacter;
        }
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const quilla::IconvAnsiCodec codec;
    static const quilla::testing::ScratchFolder folder;
    const std::u16string text =
        quilla::fuzz::Utf16FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    QUILLA_FUZZ_CHECK(quilla::EscapeLineText(text) == quilla::fuzz::EscapeStepByStep(text));

    const auto file = folder / "zetra.tmp";
    QUILLA_FUZZ_CHECK(quilla::WriteLineFile(file, text, codec).ok);
    const quilla::LineFileContents contents = quilla::ReadLineFile(file, codec);
    QUILLA_FUZZ_CHECK(contents.status.ok);

    // The text's own lines, split at CR LF only, as the writer sees them.
    std::vector<std::u16string_view> written;
    std::u16string_view rest(text);
    for (std::size_t end = rest.find(u"\r\n");; end = rest.find(u"\r\n")) {
        written.push_back(rest.substr(0, end));
        if (end == std::u16string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 2);
    }
    QUILLA_FUZZ_CHECK(contents.lines.size() == written.size());
    for (std::size_t line = 0; line < written.size(); ++line) {
        // "#" and ":" begin every stored sequence; a line with neither reads back
        // with as many code units as it was written with.
        if (written[line].find_first_of(u"#:") == std::u16string_view::npos) {
            QUILLA_FUZZ_CHECK(contents.lines[line].size() == written[line].size());
            for (std::size_t at = 0; at < written[line].size(); ++at) {
                const char16_t back = contents.lines[line][at];
                QUILLA_FUZZ_CHECK(back == written[line][at] || back == LookAlikeOf(written[line][at]) ||
                                  back == u'?');
            }
        }
    }
    return 0;
}
