#include "mail/CompressedRtf.h"

#include "tests/mail/PublishedRtfExample.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::kPublishedCompressedRtf;

TEST(CompressedRtfTest, ThePublishedExampleGivesItsRtf)
{
    EXPECT_EQ(DecompressedRtf(kPublishedCompressedRtf), testing::kPublishedRtf);
}

TEST(CompressedRtfTest, TheUncompressedFormIsTakenAsItIs)
{
    const std::string rtf = "{\\rtf1 abc}";
    std::string property("\x17\x00\x00\x00\x0b\x00\x00\x00MELA\x00\x00\x00\x00", 16);
    property += rtf;
    EXPECT_EQ(DecompressedRtf(property), rtf);
}

struct DamageCase
{
    const char* name;
    std::size_t at;   // the byte changed, or the size cut to
    char value;       // the byte's new value; 0 with cut
    bool cut = false; // the stream ends at `at`
};

class CompressedRtfDamageTest : public ::testing::TestWithParam<DamageCase>
{
};

// Damaged streams give nothing rather than a wrong text or a read beyond them.
TEST_P(CompressedRtfDamageTest, GivesNothing)
{
    std::string damaged = kPublishedCompressedRtf;
    if (GetParam().cut) {
        damaged.resize(GetParam().at);
    } else {
        damaged[GetParam().at] = GetParam().value;
    }
    EXPECT_EQ(DecompressedRtf(damaged), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CompressedRtfDamageTest,
    ::testing::Values(DamageCase{"ByteOfTheTextChanged", 20, 's'}, DamageCase{"CrcChanged", 12, '\x00'},
                      DamageCase{"UnknownType", 8, 'X'}, DamageCase{"CompressedSizeBeyondTheData", 0, '\x7f'},
                      DamageCase{"RawSizeTooSmall", 4, '\x05'}, DamageCase{"CutInTheHeader", 10, 0, true},
                      DamageCase{"CutBeforeTheEndMark", 47, 0, true}),
    [](const ::testing::TestParamInfo<DamageCase>& example) { return std::string(example.param.name); });

// A reference into the part of the dictionary nothing has been written to yet.
TEST(CompressedRtfTest, AReferenceToUnwrittenDictionaryGivesNothing)
{
    // Control byte 0x01: a reference to offset 0x800 (never written), length 2.
    const std::string data("\x01\x80\x00", 3);
    std::uint32_t crc = 0;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
        }
    }
    std::string stream("\x0f\x00\x00\x00\x02\x00\x00\x00LZFu", 12);
    for (int i = 0; i < 4; ++i) {
        stream.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    }
    EXPECT_EQ(DecompressedRtf(stream + data), std::nullopt);
}

} // namespace
} // namespace quilla
