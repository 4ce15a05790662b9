/*
 * Exercises SendToCompanion end to end against the output fixture. Each test chooses a pattern
 * with usePattern, may place the companion's program among the fake platform's files, and may
 * script dialog answers. It then calls SendToCompanion with a mail and checks three things: the
 * bytes of the hand-off file, the platform calls recorded in order, and the dialog boxes shown.
 * HandOffText builds the expected file from field values, so each case names only the fields that
 * are not empty. The recorded calls fix the order the code must keep: change to the install
 * folder, start the program, wait, bring its window forward, then notify it.
 */
#include "output/SendToCompanion.h"

#include "tests/output/OutputFixture.h"

namespace quilla::testing {
namespace {

using SendToCompanionTest = OutputFixture;

// The 28 lines: header, PostalCode to Data10, separator, Memo1 to Memo5, trailer.
std::u16string HandOffText(const FieldValues& values)
{
    // Each value is followed by its own CRLF, so a field left empty still takes one empty line and
    // the line count never depends on the values.
    std::u16string text = u"[SendData]\r\n";
    for (std::size_t field = 0; field < values.size(); ++field) {
        // The extra CRLF before Memo1 is the separator line. With 25 values this gives 1 header +
        // 20 values + 1 separator + 5 memos + 1 trailer = 28 lines.
        text += (field == Field::Memo1 ? u"\r\n" : u"") + values[field] + u"\r\n";
    }
    return text + u"[TextEnd]\r\n";
}

// One case of the hand-off file test: the pattern lines handed to usePattern, the mail passed to
// SendToCompanion, and the field values the file must hold.
struct HandOffCase
{
    const char* name;
    std::vector<std::u16string> pattern;
    std::u16string mail;
    FieldValues written; // as they stand in the file
};

// Starts from default FieldValues and sets only the listed fields, so every other field keeps its
// default and HandOffText writes it as an empty line.
FieldValues With(std::initializer_list<std::pair<std::size_t, std::u16string>> values)
{
    FieldValues all;
    for (const auto& [field, value] : values) {
        all[field] = value;
    }
    return all;
}

class HandOffFileTest : public OutputFixture, public ::testing::WithParamInterface<HandOffCase>
{
};

TEST_P(HandOffFileTest, HoldsAllTwentyFiveFieldsInTwentyEightLines)
{
    usePattern(GetParam().pattern);
    // Stale bytes go into the file first, so the check proves the file is replaced whole rather
    // than appended to or left as it was.
    WriteBytes(handOffFile(), "the previous customer's data");

    SendToCompanion(context, GetParam().mail);

    EXPECT_EQ(ReadBytes(handOffFile()), Encode(HandOffText(GetParam().written)));
}

// Each ASCII comma in a value is written as the escape sequence shown, while a full-width comma
// passes through unchanged. Text around a marker on its pattern line is cut from the mail line.
// Fields that no pattern line names become empty lines. A pattern line with no mail line under it
// leaves its field empty.
INSTANTIATE_TEST_SUITE_P(
    Values, HandOffFileTest,
    ::testing::Values(HandOffCase{"CommaBecomesItsEscape",
                                  {u"<--氏名１-->", u"<--メモ５行目-->"},
                                  u"a,b\r\n1,000,000",
                                  With({{Field::Name1, u"a#$%&b"}, {Field::Memo5, u"1#$%&000#$%&000"}})},
                      HandOffCase{"FullWidthCommaStays",
                                  {u"<--住所１行目-->"},
                                  u"東京都，千代田区",
                                  With({{Field::Address1, u"東京都，千代田区"}})},
                      HandOffCase{
                          "UndefinedFieldsAreEmptyLines",
                          {u"お名前：<--氏名１-->", u"<--データ１０-->", u"<--メモ１行目（金額）-->"},
                          u"お名前：山田\r\nX\r\n5000",
                          With({{Field::Name1, u"山田"}, {Field::Data10, u"X"}, {Field::Memo1, u"5000"}})},
                      HandOffCase{"MissingLine",
                                  {u"<--郵便番号-->", u"<--URL-->"},
                                  u"100-0001",
                                  With({{Field::PostalCode, u"100-0001"}})}),
    CaseName());

TEST_F(SendToCompanionTest, NoFieldDefinedGivesHeaderEmptyLinesSeparatorAndTrailer)
{
    // A pattern without any marker defines no field, so all 25 value lines and the separator are
    // empty: 26 CRLF pairs between header and trailer.
    usePattern({u"ご注文ありがとうございます"});
    SendToCompanion(context, u"mail");
    std::string expected = "[SendData]\r\n";
    for (int line = 0; line < 26; ++line) {
        expected += "\r\n";
    }
    EXPECT_EQ(ReadBytes(handOffFile()), expected + "[TextEnd]\r\n");
}

TEST_F(SendToCompanionTest, InstalledCompanionIsStartedBroughtForwardAndNotified)
{
    usePattern({u"<--氏名１-->"});
    // Putting the program's path in the install folder among the platform's files is what makes
    // the companion count as installed.
    platform.programFiles.insert(state.InInstall(u"tellu.exe").u16string());

    SendToCompanion(context, u"山田");

    // The activate and send calls carry the main window's identifier as decimal text.
    const std::u16string main = std::u16string(u"44040199"); // kMainWindow in decimal
    // The program is started from the install folder and given the wait shown before its window is
    // used. It is brought forward, and only then is the notification sent to it.
    const std::vector<std::u16string> calls{
        u"cd " + state.InstallFolder,
        u"start " + state.InstallFolder + u"|tellu.exe|obrik",
        u"wait 2000ms",
        u"activate " + main + u"|Tellura[Orvanetアプリ]",
        u"send " + main + u"|Tellura[Orvanetアプリ]|123_1",
    };
    EXPECT_EQ(platform.calls, calls);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(handOffFile()));
}

struct NotInstalledCase
{
    const char* name;
    MessageAnswer answer;
    std::vector<std::u16string> callsAfterQuestion;
};

class NotInstalledTest : public OutputFixture, public ::testing::WithParamInterface<NotInstalledCase>
{
};

TEST_P(NotInstalledTest, OffersTheDownloadPage)
{
    usePattern({u"<--氏名１-->"});
    // The single scripted answer is used up by the one warning box; callsAfterQuestion is what
    // that answer must lead to.
    dialogs.answers = {GetParam().answer};

    SendToCompanion(context, u"山田");

    const std::vector<ScriptedDialogs::Box> expected{
        {u"[Orvanetアプリ]",
         u"TelluraVer21 がインストールされていません\r\n"
         u"TelluraはOrvanetホームページからダウンロードしていただけます\r\n"
         u"インストールしますか？",
         MessageIcon::Warning, MessageButtons::YesNo}};
    EXPECT_EQ(dialogs.shown, expected);
    // The folder change is recorded before the question in both cases. Yes adds opening the
    // download page and No adds nothing. The hand-off file is written either way.
    std::vector<std::u16string> calls{u"cd " + state.InstallFolder};
    calls.insert(calls.end(), GetParam().callsAfterQuestion.begin(), GetParam().callsAfterQuestion.end());
    EXPECT_EQ(platform.calls, calls);
    EXPECT_TRUE(std::filesystem::exists(handOffFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NotInstalledTest,
    ::testing::Values(NotInstalledCase{"Yes", MessageAnswer::Yes, {u"open https://orvanet.example/"}},
                      NotInstalledCase{"No", MessageAnswer::No, {}}),
    CaseName());

// A mail whose block moved down a line, so that the two readings differ.
class DriftedMailHandOffTest : public OutputFixture
{
protected:
    void SetUp() override { usePattern({u"■ご注文者", u"お名前：<--氏名１--> 様", u"〒<--郵便番号-->"}); }

    // The member-number line pushes the name and postal-code lines down by one, so reading by line
    // number and reading by label give different values.
    const std::u16string mail = u"■ご注文者\r\n会員番号：123\r\nお名前：山田 太郎 様\r\n〒100-0001";
};

TEST_F(DriftedMailHandOffTest, WithoutTheCompanionOnlyTheDownloadIsOffered)
{
    dialogs.answers = {MessageAnswer::No};

    SendToCompanion(context, mail);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown[0].text.find(u"TelluraVer21 がインストールされていません"), 0u);
    // The positions' values, as when the readings agree: each pattern line's
    // column on the mail's line of the same number.
    FieldValues positional;
    positional[Field::Name1] = u"：1";
    positional[Field::PostalCode] = u"名前：山田 太郎 様";
    EXPECT_EQ(ReadBytes(handOffFile()), Encode(HandOffText(positional)));
}

TEST_F(DriftedMailHandOffTest, WithTheCompanionTheReadingQuestionComesFirst)
{
    platform.programFiles.insert(state.InInstall(u"tellu.exe").u16string());
    // With the companion present, the first box is a Yes/No/Cancel question on which reading to
    // use. Answering Yes here leads to the label reading being written and the companion still
    // being started.
    dialogs.answers = {MessageAnswer::Yes};

    SendToCompanion(context, mail);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancel);
    // The label reading finds the full name and the postal code on the lines where they actually
    // stand.
    FieldValues landmarks;
    landmarks[4] = u"山田 太郎";
    landmarks[0] = u"100-0001";
    EXPECT_EQ(ReadBytes(handOffFile()), Encode(HandOffText(landmarks)));
    EXPECT_EQ(platform.calls.at(1), u"start " + state.InstallFolder + u"|tellu.exe|obrik");
}

TEST_F(SendToCompanionTest, UnwritableHandOffFileIsReportedAndTheCompanionLeftAlone)
{
    usePattern({u"<--氏名１-->"});
    platform.programFiles.insert(state.InInstall(u"tellu.exe").u16string());
    // Something that cannot be replaced by a file stands at the hand-off file's path.
    std::filesystem::create_directory(handOffFile());

    SendToCompanion(context, u"山田");

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"[Orvanetアプリ]");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    // The message joins a lead line, the hand-off file's name and the error text of the failed
    // write.
    EXPECT_EQ(dialogs.shown[0].text,
              u"Tellura にデータを渡せませんでした\r\nvelko.sys を書き込めませんでした\r\n"
              u"ファイルを置き換えられません: Is a directory");
    // Only the folder change is recorded, so a failed write stops before the companion is started
    // or notified.
    const std::vector<std::u16string> calls{u"cd " + state.InstallFolder};
    EXPECT_EQ(platform.calls, calls);
}

} // namespace
} // namespace quilla::testing
