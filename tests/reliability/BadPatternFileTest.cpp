// Pattern files as a damaged disk, another program or a careless copy could
// leave them. Loading never fails or crashes; the pattern is what could be read.

#include "core/PatternLoading.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

const MarkerSet markers = BuildMarkers();
const IconvAnsiCodec codec;

struct PatternFileCase
{
    const char* name;
    std::string bytes;
    std::size_t lines;     // PatternLines after loading
    std::int32_t nameLine; // 0 = the name field is not defined
    std::int32_t nameColumn;
    std::int32_t nameTrail;
};

std::string AllByteValues()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes + bytes;
}

class BadPatternFileTest : public ::testing::TestWithParam<PatternFileCase>
{
protected:
    ScratchFolder scratch;
};

TEST_P(BadPatternFileTest, LoadsWhatCanBeRead)
{
    const auto file = scratch / "zetra.sys";
    WriteBytes(file, GetParam().bytes);

    PatternState pattern;
    LoadPattern(pattern, file, markers, codec);

    EXPECT_EQ(pattern.PatternLines.size(), GetParam().lines);
    EXPECT_EQ(pattern.FieldLine[Field::Name1], GetParam().nameLine);
    EXPECT_EQ(pattern.FieldColumn[Field::Name1], GetParam().nameColumn);
    EXPECT_EQ(pattern.FieldTrail[Field::Name1], GetParam().nameTrail);
    for (std::size_t field = 0; field < markers.size(); ++field) {
        if (field != Field::Name1) {
            EXPECT_FALSE(pattern.IsDefined(field)) << "field " << field;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPatternFileTest,
    ::testing::Values(
        // Every byte value, bad sequences included: one line of replacement
        // characters and whatever decodes, no marker.
        PatternFileCase{"BinaryJunk", AllByteValues(), 1, 0, 0, 0},
        // Written in UTF-8: the markers do not survive the code page, the lines do.
        PatternFileCase{
            "NotCodePage932",
            "::>\xe3\x81\x8a\xe5\x90\x8d\xe5\x89\x8d<--\xe6\xb0\x8f\xe5\x90\x8d\xef\xbc\x91-->\r\n::>x\r\n",
            2, 0, 0, 0},
        // LF line ends only: no CR LF, so one line in which the LFs are
        // characters and the second start mark is removed like any other.
        PatternFileCase{"NoCrLf", codec.Encode(u"::>ご注文\n::>お名前：<--氏名１--> 様\n"), 1, 1, 9, 3},
        PatternFileCase{"Empty", "", 0, 0, 0, 0},
        PatternFileCase{"OnlyLineEnds", "\r\n\r\n\r\n", 2, 0, 0, 0}),
    [](const auto& tested) { return tested.param.name; });

TEST(BadPatternFileTest, MillionLinesLoadWithTheMarkerOnTheLast)
{
    const ScratchFolder scratch;
    const auto file = scratch / "zetra.sys";
    std::string bytes;
    constexpr std::size_t kLines = 1'000'000;
    for (std::size_t line = 1; line < kLines; ++line) {
        bytes += "::>\x8d\x73\r\n"; // 行
    }
    bytes += codec.Encode(u"::>お名前：<--氏名１--> 様\r\n");
    WriteBytes(file, bytes);

    PatternState pattern;
    LoadPattern(pattern, file, markers, codec);

    EXPECT_EQ(pattern.PatternLines.size(), kLines);
    EXPECT_EQ(pattern.PatternLines.front(), u"行");
    EXPECT_EQ(pattern.FieldLine[Field::Name1], static_cast<std::int32_t>(kLines));
    EXPECT_EQ(pattern.FieldColumn[Field::Name1], 5);
}

TEST(BadPatternFileTest, FolderInItsPlaceMeansNoPattern)
{
    const ScratchFolder scratch;
    const auto file = scratch / "zetra.sys";
    std::filesystem::create_directory(file);

    PatternState pattern;
    pattern.PatternLines = {u"an earlier pattern"};
    LoadPattern(pattern, file, markers, codec);

    EXPECT_TRUE(pattern.PatternLines.empty());
    for (std::size_t field = 0; field < markers.size(); ++field) {
        EXPECT_FALSE(pattern.IsDefined(field)) << "field " << field;
    }
}

} // namespace
} // namespace quilla::testing
