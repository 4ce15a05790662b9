// The pattern proposal on arbitrary mails. The input is one to five mails as
// UTF-16LE, four 0xFF bytes between two of them (the pattern extraction
// fuzzer's inputs read so: its pattern file's bytes become the first mail).
//
// Beyond not crashing: every proposal lies within its line of the first mail
// and no two overlap; each field is proposed once; the proposed pattern, as
// the editor would save it, defines each proposed field on the proposal's
// line (where the first mail holds no marker of its own, which would count).

#include "app/ProposedPattern.h"
#include "core/PatternLoading.h"
#include "core/PatternProposal.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "\xFF\xFF\xFF\xFF";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quilla;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::u16string> mails;
    while (mails.size() < 4) {
        const std::size_t separator = input.find(kSeparator);
        if (separator == std::string_view::npos) {
            break;
        }
        mails.push_back(fuzz::Utf16FromBytes(input.substr(0, separator)));
        input.remove_prefix(separator + kSeparator.size());
    }
    mails.push_back(fuzz::Utf16FromBytes(input));

    const std::vector<Proposal> proposals = ProposePattern(mails);
    const std::vector<std::u16string> lines = MailTextLines(mails.front());
    for (std::size_t at = 0; at < proposals.size(); ++at) {
        const Proposal& one = proposals[at];
        QUILLA_FUZZ_CHECK(one.field < kFieldCount);
        QUILLA_FUZZ_CHECK(one.line < lines.size());
        QUILLA_FUZZ_CHECK(one.start + one.length <= lines[one.line].size());
        for (std::size_t other = at + 1; other < proposals.size(); ++other) {
            const Proposal& two = proposals[other];
            QUILLA_FUZZ_CHECK(one.field != two.field);
            QUILLA_FUZZ_CHECK(one.line != two.line || one.start + one.length <= two.start ||
                              two.start + two.length <= one.start);
        }
    }
    if (mails.front().find(kMarkerStart) == std::u16string::npos) {
        const MarkerSet markers = BuildMarkers();
        const PatternState pattern =
            CompilePattern(MailTextLines(ProposedPatternText(mails.front(), proposals, markers)), markers);
        for (const Proposal& proposal : proposals) {
            QUILLA_FUZZ_CHECK(pattern.FieldLine[proposal.field] ==
                              static_cast<std::int32_t>(proposal.line + 1));
        }
    }
    return 0;
}
