/*
 * Tests how marker lines become a pattern. CompilePattern finds where each field's marker sits,
 * and LoadPattern reads a pattern file through ReadLineFile and compiles it into an existing
 * PatternState. Positions come from the state's FieldLine, FieldColumn and FieldTrail arrays,
 * indexed by field number.
 */
#include "core/PatternLoading.h"

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using Lines = std::vector<std::u16string>;

const MarkerSet markers = BuildMarkers();
const IconvAnsiCodec codec;

// Line and column count from 1, so zero in all three means the field has no marker. The trail is
// the number of characters after the marker up to the end of its line.
struct Position
{
    int line, column, trail;
    bool operator==(const Position&) const = default;
};

Position PositionOf(const PatternState& state, std::size_t field)
{
    return {state.FieldLine[field], state.FieldColumn[field], state.FieldTrail[field]};
}

std::ostream& operator<<(std::ostream& out, const Position& p)
{
    return out << "line " << p.line << " column " << p.column << " trail " << p.trail;
}

struct CompileCase
{
    const char* name;
    Lines lines;
    std::size_t field;
    Position expected;
};

class CompilePatternTest : public ::testing::TestWithParam<CompileCase>
{
};

TEST_P(CompilePatternTest, FindsLineColumnAndTrail)
{
    const PatternState state = CompilePattern(GetParam().lines, markers);
    EXPECT_EQ(PositionOf(state, GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CompilePatternTest,
    ::testing::Values(
        CompileCase{"LeadInAndTail", {u"注文確認", u"", u"お名前：<--氏名１--> 様"}, 4, {3, 5, 2}},
        CompileCase{"MarkerStartsTheLine", {u"<--郵便番号-->123"}, 0, {1, 1, 3}},
        CompileCase{"MarkerEndsTheLine", {u"TEL:<--TEL１-->"}, 6, {1, 5, 0}},
        CompileCase{
            "FirstOfTwoMarkersCountsTheSecondInItsTrail", {u"<--氏名１--><--氏名２-->"}, 4, {1, 1, 9}},
        CompileCase{
            "SecondOfTwoMarkersCountsTheFirstInItsColumn", {u"<--氏名１--><--氏名２-->"}, 5, {1, 10, 0}},
        CompileCase{
            "LaterLineWins", {u"a", u"<--URL-->", u"", u"", u"", u"", u"x <--URL--> y"}, 9, {7, 3, 2}},
        CompileCase{"FirstOccurrenceInALineCounts", {u"<--URL-->..<--URL-->"}, 9, {1, 1, 11}},
        CompileCase{"DataTenDoesNotCountAsDataOne", {u"ab<--データ１０-->"}, 10, {0, 0, 0}},
        CompileCase{"DataTenItself", {u"ab<--データ１０-->"}, 19, {1, 3, 0}},
        CompileCase{"AbsentMarker", {u"nothing here <--"}, 8, {0, 0, 0}}),
    [](const auto& testCase) { return testCase.param.name; });

// Dropping only the last empty line means a pattern text that ended with CR LF keeps the lines the
// user typed. Two trailing empty lines leave one, and a leading empty line is kept.
TEST(CompilePatternTest, DropsExactlyOneTrailingEmptyLine)
{
    EXPECT_EQ(CompilePattern({u"a", u""}, markers).PatternLines, (Lines{u"a"}));
    EXPECT_EQ(CompilePattern({u"a", u"", u""}, markers).PatternLines, (Lines{u"a", u""}));
    EXPECT_EQ(CompilePattern({u""}, markers).PatternLines, Lines{});
    EXPECT_EQ(CompilePattern({}, markers).PatternLines, Lines{});
    EXPECT_EQ(CompilePattern({u"", u"a"}, markers).PatternLines, (Lines{u"", u"a"}));
}

TEST(LoadPatternTest, PatternFileOfOnlyAStartMarkMeansNoPattern)
{
    testing::ScratchFolder folder;
    testing::WriteBytes(folder / "zetra.sys", "::>\r\n");
    // The state starts with the URL defined, so the test shows that loading replaces the earlier
    // pattern.
    PatternState state = CompilePattern({u"<--URL-->"}, markers);
    LoadPattern(state, folder / "zetra.sys", markers, codec);
    EXPECT_TRUE(state.PatternLines.empty());
    EXPECT_FALSE(state.IsDefined(9));
}

TEST(LoadPatternTest, MissingFileClearsThePreviousPattern)
{
    testing::ScratchFolder folder;
    PatternState state = CompilePattern({u"<--URL-->"}, markers);
    // The fresh folder has no file, so the read fails and the earlier pattern is still cleared.
    LoadPattern(state, folder / "zetra.sys", markers, codec);
    EXPECT_TRUE(state.PatternLines.empty());
    EXPECT_FALSE(state.IsDefined(9));
}

TEST(LoadPatternTest, ReadsWhatTheEditorWrote)
{
    testing::ScratchFolder folder;
    const auto file = folder / "zetra.sys";
    // The editor text ends with CR LF, so the file has a last line of "::>" alone.
    ASSERT_TRUE(WriteLineFile(
        file,
        u"ご注文ありがとうございます\r\n\r\nお名前：<--氏名１--> 様\r\n金額：<--メモ１行目（金額）-->円\r\n",
        codec));
    PatternState state;
    LoadPattern(state, file, markers, codec);
    // Five lines are read and the last empty one is dropped. The amount marker starts after the
    // three characters of "金額：" and has "円" as its trail.
    EXPECT_EQ(state.PatternLines.size(), 4u);
    EXPECT_EQ(PositionOf(state, 4), (Position{3, 5, 2}));
    EXPECT_EQ(PositionOf(state, 20), (Position{4, 4, 1}));
    EXPECT_FALSE(state.IsDefined(0));
}

} // namespace
} // namespace quilla
