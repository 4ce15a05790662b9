// Outlook messages (.msg) on arbitrary bytes, read through libgsf as a
// dropped file is: never a crash or a read beyond the bytes, a damaged or
// foreign file gives a problem and no text, and a body has at most 18 code
// units for each byte of the file (compressed RTF expands at most nine
// times, and the text of RTF is at most twice its bytes).

#include "fuzz/FuzzCheck.h"
#include "mail/OutlookMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quilla::OutlookMessage message = quilla::ReadOutlookMessage(bytes);
    QUILLA_FUZZ_CHECK(message.problem != quilla::OutlookProblem::NoReader);
    if (message.problem != quilla::OutlookProblem::None) {
        QUILLA_FUZZ_CHECK(message.body.empty() && message.subject.empty());
        return 0;
    }
    QUILLA_FUZZ_CHECK(message.body.size() <= 18 * size);
    return 0;
}
