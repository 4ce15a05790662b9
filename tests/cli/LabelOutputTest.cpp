/*
 * Tests LabelOutput, which takes batch rows through Add, counts the rows it holds back, and writes
 * label files into a folder on Finish. The fixture fixes the write time so that the file names
 * LabelFiles derives are known in advance. The first test rebuilds the expected file with
 * BuildLabelRow and LabelFiles and places a file of that name in the folder. It then checks that
 * Finish leaves that file alone unless its force argument is true. The second test checks that a
 * held-back row is counted in HeldBack and Summary and that no file is written for it.
 */
#include "cli/LabelOutput.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "shipping/LabelFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

// A label output at a fixed moment, so that the files' names are known.
class LabelOutputTest : public ::testing::Test
{
protected:
    LabelOutputTest()
    {
        // std::tm counts years from 1900 and months from 0, and the fields not set here stay zero
        // because of the value-initialising braces on writtenAt_.
        writtenAt_.tm_year = 2026 - 1900;
        writtenAt_.tm_mon = 2;
        writtenAt_.tm_mday = 15;
        writtenAt_.tm_hour = 14;
        writtenAt_.tm_min = 22;
    }

    // A row with just the postal code, first address line and name filled in, so each test picks
    // whether the row passes by the postal code it gives.
    static BatchRow Row(std::u16string postalCode)
    {
        BatchRow row;
        row.landmarks[Field::PostalCode] = std::move(postalCode);
        row.landmarks[Field::Address1] = u"東京都千代田区千代田1-1";
        row.landmarks[Field::Name1] = u"山田太郎";
        return row;
    }

    IconvAnsiCodec codec_;
    testing::ScratchFolder folder_;
    std::tm writtenAt_{};
};

TEST_F(LabelOutputTest, AnExistingFileIsReplacedOnlyWithForce)
{
    LabelSettings settings;
    settings.constants[ShopConstant::ItemName] = u"雑貨";
    LabelOutput output(Preset::ClickPost, settings, false, writtenAt_, codec_, nullptr);
    output.Add(Row(u"1000001"));
    ASSERT_EQ(output.HeldBack(), 0);
    // The expected row is built straight from the same row, mapping, constants and time, apart
    // from the LabelOutput object, so the file's name and text are known before Finish runs.
    const std::vector<LabelRow> rows = {BuildLabelRow(Row(u"1000001").Written(),
                                                      settings.MappingFor(Preset::ClickPost),
                                                      settings.constants, writtenAt_, codec_)};
    const std::vector<LabelFile> expected = LabelFiles(Preset::ClickPost, rows, writtenAt_);
    ASSERT_EQ(expected.size(), 1u);
    const std::filesystem::path target = folder_.path() / std::filesystem::path(expected[0].name);
    testing::WriteBytes(target, "old");

    // Without force, Finish returns false and the file already in place keeps its bytes.
    EXPECT_FALSE(output.Finish(folder_.path(), false));
    EXPECT_EQ(testing::ReadBytes(target), "old");

    // With force, the same file is replaced by the codec's encoding of the expected text.
    EXPECT_TRUE(output.Finish(folder_.path(), true));
    EXPECT_EQ(testing::ReadBytes(target), codec_.Encode(expected[0].text));
}

TEST_F(LabelOutputTest, HeldBackRowsAreCountedAndGoIntoNoFile)
{
    LabelOutput output(Preset::ClickPost, LabelSettings{}, false, writtenAt_, codec_, nullptr);
    output.Add(Row(u"12345"));
    EXPECT_EQ(output.HeldBack(), 1);
    EXPECT_EQ(output.Summary(), u"ラベル: 0行を書きました / 要確認で書かなかった行 1");
    // Finish still returns true although nothing is written: the only row was held back, so the
    // folder stays empty.
    EXPECT_TRUE(output.Finish(folder_.path(), false));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

} // namespace
} // namespace quilla
