// quilla-batch --format run as a user runs it, its label files held against
// what the label rows of each mail, read alone, give.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "shipping/LabelFiles.h"
#include "shipping/LabelSettings.h"
#include "shipping/PostalCodeList.h"
#include "tests/cli/ProgramRun.h"
#include "tests/support/LabelOrders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla {
namespace {

// One codec both writes the fixture files and encodes the expected text, so expected bytes are
// encoded the same way the program's inputs were.
const IconvAnsiCodec codec;

using testing::LabelOrder;
using testing::LabelOrderNumber;
using testing::ProgramRun;

// Each test gets a scratch folder holding the pattern file, the settings file and an empty "out"
// folder, runs the real program there, and compares what lands in "out" with LabelFiles computed
// in this process.
class LabelProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_TRUE(QDir(scratch_.path()).mkdir("out"));
        // Every pattern line, the last one included, ends in CR LF.
        std::u16string pattern;
        for (const std::u16string& line : testing::LabelOrderPatternLines()) {
            pattern += line + u"\r\n";
        }
        ASSERT_TRUE(WriteLineFile(Path("zetra.sys").toStdString(), pattern, codec));
        // The settings are kept so that RowsOf builds the expected rows from the same settings the
        // program reads from shop.sys.
        settings_ = testing::LabelOrderSettings();
        ASSERT_TRUE(WriteLabelSettings(Path("shop.sys").toStdString(), settings_, codec));
    }

    QString Path(const QString& name) const { return QDir(scratch_.path()).filePath(name); }

    // An mbox file of the orders, each a plain UTF-8 mail of its own.
    void WriteMbox(const std::vector<LabelOrder>& orders) const
    {
        QFile file(Path("orders.mbox"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(testing::LabelOrdersMbox(orders)) > 0);
    }

    ProgramRun Batch(QStringList arguments) const
    {
        // The pattern and settings options go first in every run, and relative names such as "out"
        // resolve against the scratch folder, which RunProgram makes the working directory.
        arguments = QStringList{"--pattern", "zetra.sys", "--label-settings", "shop.sys"} + arguments;
        return testing::RunProgram(QStringLiteral(QUILLA_BATCH_EXECUTABLE), arguments, scratch_.path());
    }

    // The files the program wrote into "out", by name.
    QStringList Written() const { return QDir(Path("out")).entryList(QDir::Files, QDir::Name); }

    // Builds the expected label rows in-process, using the postal code list that sits next to the
    // program, at the time taken from the written file's name.
    std::vector<LabelRow> RowsOf(Preset preset, const std::vector<LabelOrder>& orders,
                                 const std::tm& writtenAt) const
    {
        // The postal code list the build puts beside quilla-batch, as the install does.
        const PostalCodeList* postalCodes =
            PostalCodesBeside(std::filesystem::path(QUILLA_BATCH_EXECUTABLE).parent_path());
        return testing::LabelRowsOf(preset, orders, settings_, writtenAt, codec, postalCodes);
    }

    QTemporaryDir scratch_;
    LabelSettings settings_;
};

TEST_F(LabelProgramTest, B2FileIsTheRowsOfEachMailAndHoldsBackTheOneToLookAt)
{
    // The order made with true is the one the assertions below expect to be held back, as mail #3.
    const std::vector<LabelOrder> orders = {LabelOrderNumber(1), LabelOrderNumber(2),
                                            LabelOrderNumber(3, true), LabelOrderNumber(4)};
    WriteMbox(orders);

    const ProgramRun run = Batch({"--format", "b2", "--output", "out", "orders.mbox"});
    // The exit status is 1 when a row is held back, against 0 in the forty-row test where none is,
    // and 2 for the refused runs.
    EXPECT_EQ(run.status, 1) << run.err;
    const QStringList written = Written();
    ASSERT_EQ(written.size(), 1) << run.err;
    // The program picks the write time itself, so the test reads it back from the file name and
    // builds the expected files for that same moment.
    const std::tm writtenAt = testing::TimeOfLabelFileName(written[0]);
    const std::vector<LabelFile> expected =
        LabelFiles(Preset::B2, RowsOf(Preset::B2, {orders[0], orders[1], orders[3]}, writtenAt), writtenAt);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(written[0], QString::fromStdU16String(expected[0].name));
    EXPECT_EQ(testing::FileBytesOr(Path("out/" + written[0])), codec.Encode(expected[0].text));

    // The reading the settings name, made half-width kana, reaches the file.
    EXPECT_NE(expected[0].text.find(u",ﾔﾏﾀﾞ,"), std::u16string::npos);
    // Each change per mail, the held-back row with its reason, the count.
    EXPECT_NE(run.err.find("orders.mbox#1: お届け先名：敬称「様」を敬称欄に移しました\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("orders.mbox#3: 要確認: お届け先郵便番号：郵便番号が7桁ではありません\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("orders.mbox#3: 要確認のためラベルに書きません"), std::string::npos) << run.err;
    // Only mail #3 may be flagged; mail #2 must have no such line.
    EXPECT_EQ(run.err.find("orders.mbox#2: 要確認"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ラベル: 3行を書きました / 要確認で書かなかった行 1\n"), std::string::npos)
        << run.err;
}

// The build puts the postal code list beside quilla-batch, as the install
// does: a code whose city is not the address's holds the row back.
TEST_F(LabelProgramTest, PostalCodeOfAnotherCityHoldsTheRowBack)
{
    // Asserting that the list is there first makes a missing list fail here, not as a puzzling
    // mismatch further down.
    ASSERT_TRUE(QFileInfo(QFileInfo(QStringLiteral(QUILLA_BATCH_EXECUTABLE)).dir(), "quilla-postal-codes.txt")
                    .isFile());
    LabelOrder elsewhere = LabelOrderNumber(2);
    // Only the address changes while the postal code stays, so the city the code gives disagrees
    // with the address.
    elsewhere.address = u"大阪府大阪市北区梅田1-2 サンハイツ101";
    const std::vector<LabelOrder> orders = {LabelOrderNumber(1), elsewhere};
    WriteMbox(orders);

    const ProgramRun run = Batch({"--format", "b2", "--output", "out", "orders.mbox"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(
        run.err.find(
            "orders.mbox#2: 要確認: お届け先郵便番号：郵便番号と住所が一致しません"
            "（郵便番号「1000001」は東京都千代田区、住所は「大阪府大阪市北区梅田1-2 サンハイツ101」）\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("orders.mbox#1: 要確認"), std::string::npos) << run.err;
    const QStringList written = Written();
    ASSERT_EQ(written.size(), 1) << run.err;
    const std::tm writtenAt = testing::TimeOfLabelFileName(written[0]);
    const std::vector<LabelFile> expected =
        LabelFiles(Preset::B2, RowsOf(Preset::B2, {orders[0]}, writtenAt), writtenAt);
    EXPECT_EQ(testing::FileBytesOr(Path("out/" + written[0])), codec.Encode(expected[0].text));
}

// With --include-unsure-labels, the order made unsure goes into the file too: the expected rows
// come from both orders, and the held-back count is 0.
TEST_F(LabelProgramTest, UnsureLabelRowsAreWrittenWhenAskedFor)
{
    const std::vector<LabelOrder> orders = {LabelOrderNumber(1), LabelOrderNumber(2, true)};
    WriteMbox(orders);

    const ProgramRun run =
        Batch({"--format", "b2", "--include-unsure-labels", "--output", "out", "orders.mbox"});
    const QStringList written = Written();
    ASSERT_EQ(written.size(), 1) << run.err;
    const std::tm writtenAt = testing::TimeOfLabelFileName(written[0]);
    const std::vector<LabelFile> expected =
        LabelFiles(Preset::B2, RowsOf(Preset::B2, orders, writtenAt), writtenAt);
    EXPECT_EQ(testing::FileBytesOr(Path("out/" + written[0])), codec.Encode(expected[0].text));
    EXPECT_NE(run.err.find("ラベル: 2行を書きました / 要確認で書かなかった行 0\n"), std::string::npos)
        << run.err;
}

TEST_F(LabelProgramTest, ClickPostWritesFilesOfFortyRows)
{
    std::vector<LabelOrder> orders;
    // 43 orders over files of forty rows give two files, the first with 40 rows and the second
    // with 3.
    for (int number = 1; number <= 43; ++number) {
        orders.push_back(LabelOrderNumber(number));
    }
    WriteMbox(orders);

    const ProgramRun run = Batch({"--format", "clickpost", "--output", "out", "orders.mbox"});
    EXPECT_EQ(run.status, 0) << run.err;
    const QStringList written = Written();
    ASSERT_EQ(written.size(), 2) << run.err;
    // One time serves both files, and the name check in the loop confirms that the second file
    // carries it as well.
    const std::tm writtenAt = testing::TimeOfLabelFileName(written[0]);
    const std::vector<LabelFile> expected =
        LabelFiles(Preset::ClickPost, RowsOf(Preset::ClickPost, orders, writtenAt), writtenAt);
    ASSERT_EQ(expected.size(), 2u);
    // Written() sorts by name, so comparing index by index needs LabelFiles to give its files in
    // that same order.
    for (std::size_t at = 0; at < 2; ++at) {
        const QString name = written[static_cast<int>(at)];
        EXPECT_EQ(name, QString::fromStdU16String(expected[at].name));
        EXPECT_EQ(testing::FileBytesOr(Path("out/" + name)), codec.Encode(expected[at].text))
            << name.toStdString();
    }
    // The address split after the city the postal code list gives for the code.
    EXPECT_NE(expected[0].text.find(u",東京都千代田区,千代田１－１,サンハイツ１０１,"), std::u16string::npos);
    // The second file ends each of its 3 rows with a newline, plus one more for a header line if
    // the layout has one: 3 newlines without a header, 4 with one.
    const auto headerLines = LayoutOf(Preset::ClickPost).headerRow ? 1 : 0;
    EXPECT_EQ(std::count(expected[1].text.begin(), expected[1].text.end(), u'\n'), 3 + headerLines);
    EXPECT_NE(run.err.find("ラベル: 43行を書きました / 要確認で書かなかった行 0\n"), std::string::npos)
        << run.err;
}

// --format quilla must give byte for byte the CSV of a run with no --format, and it writes no
// label files into "out".
TEST_F(LabelProgramTest, QuillaFormatIsThePatternsCsvAsWithoutTheOption)
{
    WriteMbox({LabelOrderNumber(1), LabelOrderNumber(2, true)});
    const ProgramRun plain = Batch({"--output", "plain.csv", "orders.mbox"});
    const ProgramRun quilla = Batch({"--format", "quilla", "--output", "quilla.csv", "orders.mbox"});
    EXPECT_EQ(plain.status, quilla.status);
    EXPECT_EQ(testing::FileBytesOr(Path("quilla.csv")), testing::FileBytesOr(Path("plain.csv")));
    // rfind with position 0 matches only at the start, so this checks that the CSV opens with the
    // pattern's header text.
    EXPECT_EQ(testing::FileBytesOr(Path("quilla.csv")).rfind(codec.Encode(u"郵便番号,住所１行目"), 0), 0u);
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(LabelProgramTest, BadFormatUsesAreRefusedBeforeAnyMailIsRead)
{
    WriteMbox({LabelOrderNumber(1)});
    struct Refusal
    {
        QStringList arguments;
        std::string says;
    };
    // The format names are matched with case, so "B2" is refused like an unknown name; clickpost
    // to standard output is refused, and so is an output folder that does not exist.
    const std::vector<Refusal> refusals = {
        {{"--format", "yamato", "orders.mbox"},
         "--format takes quilla, b2, ehiden, yupri or clickpost: yamato"},
        {{"--format", "B2", "orders.mbox"}, "--format takes quilla, b2, ehiden, yupri or clickpost: B2"},
        {{"--format", "clickpost", "--output", "-", "orders.mbox"}, "cannot go to standard output"},
        {{"--format", "b2", "--output", "no-such-folder", "orders.mbox"}, "no folder for the label files"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = Batch(refusal.arguments);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(refusal.says), std::string::npos) << run.err;
        // The absence of the per-mail OK count is taken as the sign that no mail was processed
        // before the refusal.
        EXPECT_EQ(run.err.find("通: OK"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(LabelProgramTest, ADamagedSettingsFileIsSaidAndTheDefaultsServe)
{
    WriteMbox({LabelOrderNumber(1)});
    QFile settings(Path("shop.sys"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("not a settings file\r\n");
    settings.close();

    // The settings file is not in the settings format, so the program says so and falls back to
    // its default settings.
    const ProgramRun run = Batch({"--format", "b2", "--output", "out", "orders.mbox"});
    // Without the shop's constants the B2 row lacks its sender: held back.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("ラベルの設定ファイルではないため、既定の設定を使います: shop.sys"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("orders.mbox#1: 要確認: ご依頼主名：必ず入れる欄が空です"), std::string::npos)
        << run.err;
    // The only row was held back, so no file is written at all, not even an empty one.
    EXPECT_TRUE(Written().isEmpty());
}

} // namespace
} // namespace quilla
