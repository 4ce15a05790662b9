/*
 * Tests ExportCsv through OutputFixture. Each test sets a pattern with usePattern, may script
 * answers into dialogs, and calls ExportCsv with a mail built by OrderMail. It then checks three
 * things: the CSV bytes on the desktop, the message boxes shown and the platform's recorded calls.
 * The cases cover quoting and the formula guard for each value, a pattern without markers, a
 * desktop folder taken from the platform, the overwrite question with both answers, and two
 * failures to write, after which no open call may be recorded.
 */
#include "output/ExportCsv.h"

#include "tests/output/OutputFixture.h"

namespace quilla::testing {
namespace {

// Its labels hold no field to a shape (core/ValueShapes.h): any value goes
// through as it is, without a question.
const std::vector<std::u16string> kOrderPattern{u"ご注文ありがとうございます", u"宛名：<--氏名１--> 様",
                                                u"連絡先：<--TEL１-->", u"金額：<--メモ１行目（金額）-->円"};

// Builds a mail whose lines match kOrderPattern one for one, so the three values land under the
// pattern's three markers; every line, the last included, ends in CR LF.
std::u16string OrderMail(std::u16string_view name, std::u16string_view phone, std::u16string_view amount)
{
    return u"ご注文ありがとうございます\r\n宛名：" + std::u16string(name) + u" 様\r\n連絡先：" +
           std::u16string(phone) + u"\r\n金額：" + std::u16string(amount) + u"円\r\n";
}

using ExportCsvTest = OutputFixture;

TEST_F(ExportCsvTest, WritesTheRowInCodePage932AndOpensIt)
{
    usePattern(kOrderPattern);

    ExportCsv(context, OrderMail(u"山田", u"03-1234", u"5000"));

    // 山田 in code page 932, then the fields each followed by a comma, then CR LF.
    EXPECT_EQ(ReadBytes(csvFile()), "\x8E\x52\x93\x63,03-1234,5000,\r\n");
    // No box is expected: no CSV exists yet to overwrite, and the pattern holds no field that asks
    // a question.
    EXPECT_TRUE(dialogs.shown.empty());
    // Exactly one platform call is expected, the open of the written CSV by its full path.
    const std::vector<std::u16string> calls{u"open " + csvFile().u16string()};
    EXPECT_EQ(platform.calls, calls);
}

// One mail and the exact row expected for it; the row is passed through Encode before comparing,
// so it is written as text rather than as bytes.
struct RowCase
{
    const char* name;
    std::u16string mail;
    std::u16string row;
    // The answers to the questions the export asks first, one each.
    std::vector<MessageAnswer> answers = {};
};

class CsvRowThroughExportTest : public OutputFixture, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(CsvRowThroughExportTest, KeepsEveryValueInItsOwnColumnAndAsText)
{
    usePattern(kOrderPattern);
    dialogs.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    ExportCsv(context, GetParam().mail);
    EXPECT_EQ(ReadBytes(csvFile()), Encode(GetParam().row));
    // The count of boxes must equal the count of scripted answers, so a case without answers also
    // checks that nothing was asked.
    EXPECT_EQ(dialogs.shown.size(), GetParam().answers.size());
}

// Worked cases: =HYPERLINK("x") gains a leading apostrophe, has its quotes doubled and is quoted
// as a whole, while @SUM(A1) and -1 only gain the apostrophe; full-width commas need no quoting,
// but an ASCII comma or a lone CR does.
INSTANTIATE_TEST_SUITE_P(
    Values, CsvRowThroughExportTest,
    ::testing::Values(
        RowCase{"Comma", OrderMail(u"株式会社A, B", u"03", u"12,800"),
                u"\"株式会社A, B\",03,\"12,800\",\r\n"},
        RowCase{"Quote", OrderMail(u"\"山田\"", u"03", u"1"), u"\"\"\"山田\"\"\",03,1,\r\n"},
        RowCase{"Formula", OrderMail(u"=HYPERLINK(\"x\")", u"@SUM(A1)", u"-1"),
                u"\"'=HYPERLINK(\"\"x\"\")\",'@SUM(A1),'-1,\r\n"},
        RowCase{"InternationalPhone", OrderMail(u"山田", u"+81-3-1234-5678", u"1"),
                u"山田,'+81-3-1234-5678,1,\r\n"},
        RowCase{"FullWidthComma", OrderMail(u"山田，太郎", u"03", u"12，800"), u"山田，太郎,03,12，800,\r\n"},
        RowCase{"LoneCarriageReturn", OrderMail(u"a\rb", u"03", u"1"), u"\"a\rb\",03,1,\r\n"},
        // Two of the three fields missing: the mail hardly is of the sample's kind, はい writes it anyway.
        RowCase{"MissingLines",
                u"ご注文ありがとうございます\r\n宛名：山田 様",
                u"山田,,,\r\n",
                {MessageAnswer::Yes}}),
    CaseName());

// With no marker there are no fields, and since each field is followed by its own comma, only CR
// LF remains.
TEST_F(ExportCsvTest, PatternWithoutMarkersGivesARowThatIsJustTheLineEnd)
{
    usePattern({u"ご注文ありがとうございます", u"宛名：山田 様"});
    ExportCsv(context, OrderMail(u"山田", u"03", u"1"));
    EXPECT_EQ(ReadBytes(csvFile()), "\r\n");
}

TEST_F(ExportCsvTest, DesktopFolderFollowsThePlatform)
{
    // The platform's desktop path, not the fixture's desktop folder, decides where the CSV goes,
    // so the file must appear under Schreibtisch and not at csvFile().
    std::filesystem::create_directory(scratch / "Schreibtisch");
    platform.desktop = (scratch / "Schreibtisch").u16string();
    usePattern(kOrderPattern);

    ExportCsv(context, OrderMail(u"山田", u"03", u"1"));

    EXPECT_EQ(ReadBytes(scratch / "Schreibtisch" / "抽出データ.csv"), Encode(u"山田,03,1,\r\n"));
    EXPECT_FALSE(std::filesystem::exists(csvFile()));
    // The system is asked on behalf of the main window.
    EXPECT_EQ(platform.desktopOwners, std::vector<NativeWindow>{kMainWindow});
}

// bytesAfter is the whole file expected after the answer; opened says whether the one open call is
// expected.
struct OverwriteCase
{
    const char* name;
    MessageAnswer answer;
    std::string bytesAfter;
    bool opened;
};

class OverwriteTest : public OutputFixture, public ::testing::WithParamInterface<OverwriteCase>
{
};

TEST_P(OverwriteTest, AsksBeforeReplacingAnExistingFile)
{
    usePattern(kOrderPattern);
    // An existing file at the CSV's path makes the export ask before it writes.
    WriteBytes(csvFile(), "old row\r\n");
    dialogs.answers = {GetParam().answer};

    ExportCsv(context, OrderMail(u"Smith", u"03", u"1"));

    const std::vector<ScriptedDialogs::Box> expected{
        {u"CSV出力", u"抽出データ.csv 上書きしますか？", MessageIcon::None, MessageButtons::YesNo}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(ReadBytes(csvFile()), GetParam().bytesAfter);
    EXPECT_EQ(platform.calls.size(), GetParam().opened ? 1u : 0u);
}

// Yes replaces the old row with the new one and opens the file; No leaves the old bytes and
// records no call.
INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         ::testing::Values(OverwriteCase{"Yes", MessageAnswer::Yes, "Smith,03,1,\r\n", true},
                                           OverwriteCase{"No", MessageAnswer::No, "old row\r\n", false}),
                         CaseName());

TEST_F(ExportCsvTest, MissingDesktopFolderIsReportedAndNothingOpened)
{
    // The desktop names a folder that does not exist, so the file cannot be created and a warning
    // with only Ok is expected.
    platform.desktop = (scratch / "no such desktop").u16string();
    usePattern(kOrderPattern);

    ExportCsv(context, OrderMail(u"山田", u"03", u"1"));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"CSV出力");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    // Japanese words for what failed, then the system's own reason as it gives it.
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(
        u"抽出データ.csv を書き込めませんでした\r\nファイルを作成できません: No such file or directory\r\n"));

    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(ExportCsvTest, FailedReplaceKeepsTheOldFileUnopened)
{
    // Something that cannot be replaced by a file stands at the CSV's path.
    std::filesystem::create_directory(csvFile());
    // A file inside the directory lets the test check afterwards that the failed replace left its
    // contents untouched.
    WriteBytes(csvFile() / "inside", "old");
    usePattern(kOrderPattern);
    dialogs.answers = {MessageAnswer::Yes};

    ExportCsv(context, OrderMail(u"山田", u"03", u"1"));

    // Two boxes are expected: first the overwrite question that Yes answers, then the report of
    // the failure.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, u"CSV出力");
    EXPECT_EQ(dialogs.shown[1].text, u"抽出データ.csv を書き込めませんでした\r\n"
                                     u"ファイルを置き換えられません: Is a directory\r\n"
                                     u"表計算ソフトで開いている場合は、閉じてからもう一度お試し下さい");
    EXPECT_EQ(ReadBytes(csvFile() / "inside"), "old");
    EXPECT_TRUE(platform.calls.empty());
}

} // namespace
} // namespace quilla::testing
