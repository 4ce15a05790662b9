#pragma once

#include "core/AnsiCodec.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The line file's round trip (LinesThroughLineFile) for many mails with one
// codec. The code page converts one code unit at a time (AnsiCodec.h), so what
// a unit comes back as is learnt from the codec the first time a mail holds
// it and looked up after that, instead of every mail's text being converted
// twice, which was an eighth of a batch's work.
//
// A unit the codec does not bring back as one unit, and every surrogate, sends
// the text through the codec as LinesThroughLineFile takes it. Safe on any
// thread when the codec is.
class CodePageRoundTrip
{
public:
    explicit CodePageRoundTrip(const AnsiCodec& codec);

    // The lines LinesThroughLineFile(text, codec) gives.
    std::vector<std::u16string> Lines(std::u16string_view text) const;

private:
    std::uint32_t Learn(char16_t unit) const;

    const AnsiCodec& codec_;
    // Per code unit: what it comes back as, once learnt.
    mutable std::vector<std::atomic<std::uint32_t>> units_;
};

} // namespace quilla
