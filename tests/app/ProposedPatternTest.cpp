/*
 * Tests how a proposed pattern is built: markers replace proposed values in a sample mail, marker
 * spots are found in the resulting text, and a pattern built from one mail reads a second mail
 * with the same layout. The last test traces how a marker span survives edits of the text.
 */
#include "app/ProposedPattern.h"

#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

// One marker set is shared by every test here, so marker lengths agree between the proposed text
// and the spots.
const MarkerSet markers = BuildMarkers();

// The two mails share their line layout but not the lengths of their values, so reading by
// position and reading by landmarks can be told apart.
const std::u16string first = JoinLines({u"山田 太郎 様", u"", u"お名前：山田 太郎 様",
                                        u"〒105-0011 東京都港区芝公園1-2-3", u"電話：03-5555-1234", u"以上"});
const std::u16string second =
    JoinLines({u"鈴木 花子 様", u"", u"お名前：鈴木 花子 様", u"〒160-0022 東京都新宿区新宿4-5-6",
               u"電話：090-5555-6789", u"以上"});

TEST(ProposedPatternTest, MarkersStandWhereAPersonPutsThem)
{
    // Each proposal is field, line, column and length in units. For example, the address starts at
    // column 10, after "〒", the eight units of 105-0011 and a space, and runs for 13 units.
    const std::vector<Proposal> proposals{
        {Field::Name1, 0, 0, 5, Certainty::Sure, {}, {}},
        {Field::PostalCode, 3, 1, 8, Certainty::Sure, {}, {}},
        {Field::Address1, 3, 10, 13, Certainty::Sure, {}, {}},
    };
    // The value at the text's very start goes: a selection there would be kept.
    EXPECT_EQ(ProposedPatternText(first, proposals, markers),
              JoinLines({u"<--氏名１--> 様", u"", u"お名前：山田 太郎 様",
                         u"〒<--郵便番号--> <--住所１行目-->", u"電話：03-5555-1234", u"以上"}));
}

// Each spot holds its own marker, also behind an earlier marker of a
// different length on the same line and at the text's very start.
TEST(ProposedPatternTest, SpotsFindEachMarkerInTheProposedText)
{
    const std::vector<Proposal> proposals{
        {Field::Name1, 0, 0, 5, Certainty::Sure, {}, {}},
        {Field::PostalCode, 3, 1, 8, Certainty::Sure, {}, {}},
        {Field::Address1, 3, 10, 13, Certainty::Sure, {}, {}},
        {Field::Phone1, 4, 3, 12, Certainty::Unsure, {}, {}},
        {Field::Memo1, 5, 2, 0, Certainty::Unsure, {}, {}},
    };
    const std::vector<std::u16string> lines = MailTextLines(ProposedPatternText(first, proposals, markers));
    const std::vector<MarkerSpot> spots = ProposedMarkerSpots(proposals, markers);
    ASSERT_EQ(spots.size(), proposals.size());
    for (std::size_t index = 0; index < proposals.size(); ++index) {
        EXPECT_EQ(spots[index].line, proposals[index].line);
        EXPECT_EQ(lines[spots[index].line].substr(spots[index].column, spots[index].length),
                  markers[proposals[index].field])
            << index;
    }
    // The address marker sits after the 〒, the postal code marker and the space, not at its
    // original column 10.
    EXPECT_EQ(spots[2].column, 1 + markers[Field::PostalCode].size() + 1);
}

TEST(ProposedPatternTest, TheProposedPatternReadsTheOtherMail)
{
    // The pattern is proposed from both mails, built into text from the first, and then compiled
    // and used to read the second.
    const std::vector<Proposal> proposals = ProposePattern({first, second});
    const std::u16string text = ProposedPatternText(first, proposals, markers);
    const PatternState pattern = CompilePattern(MailTextLines(text), markers);
    const std::vector<std::u16string> mail = MailTextLines(second);
    const FieldValues byLandmarks = ReadByLandmarks(mail, pattern, markers).values;
    EXPECT_EQ(byLandmarks[Field::Name1], u"鈴木 花子");
    EXPECT_EQ(byLandmarks[Field::PostalCode], u"160-0022");
    EXPECT_EQ(byLandmarks[Field::Address1], u"東京都新宿区新宿4-5-6");
    EXPECT_EQ(byLandmarks[Field::Phone1], u"090-5555-6789");
    // By the positions alone, a value alone on its line; the postal code's
    // trail counts the address after it, whose length differs.
    const FieldValues byPositions = CutFields(mail, pattern);
    EXPECT_EQ(byPositions[Field::Name1], u"鈴木 花子");
    EXPECT_EQ(byPositions[Field::Phone1], u"090-5555-6789");
}

// A marker of 8 units at 10 to 18, and what becomes of it after each edit.
TEST(ProposedPatternTest, AMarkerFollowsTheEditsOfTheText)
{
    struct Case
    {
        const char* edit;
        TextEdit change;
        std::optional<MarkerSpan> after;
    };
    // The marker is {start, length}, and each edit is {at, removed, inserted}. Edits wholly before
    // it shift it, edits after it leave it alone, and an edit that exactly replaces it or covers
    // more than it with the same size leaves it whole. Any edit that cuts into it loses it.
    const MarkerSpan marker{10, 8};
    const Case cases[] = {
        {"typed before it", {2, 0, 3}, MarkerSpan{13, 8}},
        {"typed right in front of it", {10, 0, 1}, MarkerSpan{11, 8}},
        {"deleted right up to it", {4, 6, 0}, MarkerSpan{4, 8}},
        {"typed right after it", {18, 0, 2}, marker},
        {"deleted after it", {18, 5, 0}, marker},
        {"its format changed over more than it", {0, 30, 30}, marker},
        {"a field button on its selection", {10, 8, 10}, MarkerSpan{10, 10}},
        {"a marker of its length put over it", {10, 8, 8}, marker},
        {"Delete on its selection", {10, 8, 0}, std::nullopt},
        {"deleted with the text around it", {5, 20, 0}, std::nullopt},
        {"Backspace at its end", {17, 1, 0}, std::nullopt},
        {"typed inside it", {12, 0, 1}, std::nullopt},
        {"pasted over its start", {8, 4, 1}, std::nullopt},
    };
    for (const Case& test : cases) {
        // The case's edit text is printed on failure, to name the case that failed.
        EXPECT_EQ(SpanAfterEdit(marker, test.change), test.after) << test.edit;
    }
}

} // namespace
} // namespace quilla
