// The line-file reader on arbitrary bytes: a pattern or scratch file as a
// damaged disk or another program could leave it. Reading must succeed, never
// stop on bad bytes, and give the lines the format's description gives.

#include "fuzz/FormatReference.h"
#include "fuzz/FuzzCheck.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const quilla::IconvAnsiCodec codec;
    static const quilla::testing::ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = folder / "zetra.sys";
    quilla::testing::WriteBytes(file, bytes);

    const quilla::LineFileContents contents = quilla::ReadLineFile(file, codec);
    QUILLA_FUZZ_CHECK(contents.status.ok);

    const std::u16string decoded = codec.Decode(bytes);
    // Every byte gives at most one code unit, bad sequences included.
    QUILLA_FUZZ_CHECK(decoded.size() <= bytes.size());
    QUILLA_FUZZ_CHECK(contents.lines == quilla::fuzz::SplitStepByStep(decoded));
    return 0;
}
