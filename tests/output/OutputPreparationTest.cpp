/*
 * Tests the steps that come before an output. ExportCsv and SendToCompanion must warn when no
 * pattern is set or no mail is there. ExtractIntoState fills the application state through the
 * zetra.tmp scratch file in the data folder. SettleReadings compares the positional values from
 * CutFields with values read against the pattern's landmarks, and asks in the output's own box
 * which to use. The tests script answers into dialogs, then check the boxes shown, the state's
 * values and the files left behind.
 */
#include "output/OutputPreparation.h"

#include "output/ExportCsv.h"
#include "output/SendToCompanion.h"
#include "tests/output/OutputFixture.h"

namespace quilla::testing {
namespace {

// Both outputs give this warning when no pattern is set, and with neither pattern nor mail it
// still comes first, as CsvWithoutPatternOrMail expects.
const std::u16string kNoPattern =
    u"先にデータ抽出パターン設定を行って下さい\r\n画面右上の[？]ボタンをクリックすると設定できます";

struct PreconditionCase
{
    const char* name;
    // Either ExportCsv or SendToCompanion, both of which take the context and the mail text.
    void (*output)(OutputContext&, std::u16string_view);
    bool withPattern;
    std::u16string mail;
    std::u16string warning;
};

class PreconditionTest : public OutputFixture, public ::testing::WithParamInterface<PreconditionCase>
{
};

TEST_P(PreconditionTest, WarnsOverTheMainWindowAndTouchesNothing)
{
    const PreconditionCase& c = GetParam();
    if (c.withPattern) {
        usePattern({u"お名前：<--氏名１-->"});
    }
    // The companion program is made present and an old CSV is written, so a warning that failed to
    // stop the output would show as a recorded call, a changed CSV or a hand-off file.
    platform.programFiles.insert(state.InInstall(kCompanionProgram).u16string());
    std::filesystem::path existingCsv = csvFile();
    WriteBytes(existingCsv, "old");

    c.output(context, c.mail);

    // The warning is titled with the program's name, unlike the export boxes titled CSV出力.
    const std::vector<ScriptedDialogs::Box> expected{
        {u"Quilla", c.warning, MessageIcon::Warning, MessageButtons::Ok}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(ReadBytes(existingCsv), "old");
    EXPECT_FALSE(std::filesystem::exists(handOffFile()));
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "zetra.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    BothOutputs, PreconditionTest,
    ::testing::Values(PreconditionCase{"CsvWithoutPattern", ExportCsv, false, u"mail", kNoPattern},
                      PreconditionCase{"CsvWithoutPatternOrMail", ExportCsv, false, u"", kNoPattern},
                      PreconditionCase{"CsvWithoutMail", ExportCsv, true, u"",
                                       u"先にメールをドラッグ＆ドロップして下さい"},
                      PreconditionCase{"HandOffWithoutPattern", SendToCompanion, false, u"mail", kNoPattern},
                      PreconditionCase{"HandOffWithoutMail", SendToCompanion, true, u"",
                                       u"先にメールをドラッグ＆ドロップまたは、本文を貼り付けて下さい"}),
    CaseName());

TEST_F(OutputFixture, ExtractionFillsTheStateThroughTheScratchFile)
{
    usePattern({u"件名", u"お名前：<--氏名１--> 様", u"金額：<--メモ１行目（金額）-->円"});
    // A stale value from an earlier mail must be cleared, since the expected values hold only
    // Name1 and Memo1.
    state.FieldValue[Field::PostalCode] = u"left over from the last mail";

    EXPECT_TRUE(
        ExtractIntoState(state, platform.Codec(), u"件名\r\nお名前：山田,太郎 様\r\n金額：12，800円\r\n"));

    // The mail's trailing CR LF yields a last empty line, so three lines become four.
    const std::vector<std::u16string> lines{u"件名", u"お名前：山田,太郎 様", u"金額：12，800円", u""};
    EXPECT_EQ(state.MailLines, lines);
    FieldValues values;
    values[Field::Name1] = u"山田,太郎";
    values[Field::Memo1] = u"12，800";
    EXPECT_EQ(state.FieldValue, values);
    // In the scratch file each line gets the prefix "::>", an ASCII comma in a value becomes
    // "#$%&", and the full-width comma in 12，800 becomes "##$$%%&&".
    EXPECT_EQ(ReadBytes(scratch / "data" / "zetra.tmp"),
              Encode(u"::>件名\r\n::>お名前：山田#$%&太郎 様\r\n::>金額：12##$$%%&&800円\r\n::>\r\n"));
}

TEST_F(OutputFixture, ExtractionWithoutScratchFileGivesNoLinesAndEmptyValues)
{
    usePattern({u"<--郵便番号-->"});
    // With the data folder missing, the scratch file cannot be written: the old MailLines must be
    // emptied, every value reset, and the IoStatus must carry a reason.
    state.DataFolder = (scratch / "missing").u16string();
    state.MailLines = {u"old line"};

    const IoStatus extracted = ExtractIntoState(state, platform.Codec(), u"100-0001");

    EXPECT_FALSE(extracted);
    EXPECT_FALSE(extracted.reason.empty());
    EXPECT_TRUE(state.MailLines.empty());
    EXPECT_EQ(state.FieldValue, FieldValues{});
}

// A pattern whose name line and postal line have landmarks, and a mail whose
// block moved down a line (a line the sample lacks above it).
class SettleReadingsTest : public OutputFixture
{
protected:
    void SetUp() override
    {
        usePattern({u"■ご注文者", u"お名前：<--氏名１--> 様", u"〒<--郵便番号-->"});
        // 会員番号：123 is the extra line, so by position the name line reads 会員番号 and the postal line
        // reads the name, while the landmarks still find both.
        state.MailLines = {u"■ご注文者", u"会員番号：123", u"お名前：山田 太郎 様", u"〒100-0001"};
        state.FieldValue = CutFields(state.MailLines, state.Pattern);
    }
};

TEST_F(SettleReadingsTest, AsksInTheOutputsOwnBoxWhichValuesToUse)
{
    const FieldValues positional = state.FieldValue;
    // The three calls use the answers in order: No keeps the positional values and returns true,
    // Cancel returns false and leaves them, and Yes takes the landmark readings.
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes};

    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_EQ(state.FieldValue, positional);
    EXPECT_FALSE(SettleReadings(context, OutputKind::HandOff));
    EXPECT_EQ(state.FieldValue, positional);
    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_EQ(state.FieldValue[Field::Name1], u"山田 太郎");
    EXPECT_EQ(state.FieldValue[Field::PostalCode], u"100-0001");

    // The positional values come from the sample's columns: the postal line お名前：山田 太郎 様 cut after
    // the one character 〒 gives 名前：山田 太郎 様, and 会員番号：123 cut after four characters, less the two
    // of the sample's trailing " 様", gives ：1.
    const std::u16string question =
        u"このメールは見本のメールと形が違います。次の項目を確かめて下さい。\r\n"
        u"　郵便番号：「100-0001」（見本と同じ位置では「名前：山田 太郎 様」）\r\n"
        u"　氏名１：「山田 太郎」（見本と同じ位置では「：1」）\r\n\r\n"
        u"はい：見出しに合わせて読んだ値を使う\r\n"
        u"いいえ：見本のメールと同じ位置の値を使う\r\n"
        u"キャンセル：何も出力しない\r\n"
        u"見出しに合わせて読んだ値で出力しますか？";
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[0], (ScriptedDialogs::Box{u"CSV出力", question, MessageIcon::Warning,
                                                      MessageButtons::YesNoCancel}));
    // The second box, asked for the hand-off, carries that output's own title rather than CSV出力.
    EXPECT_EQ(dialogs.shown[1].title, u"[Orvanetアプリ]");
}

TEST_F(SettleReadingsTest, SilentWhenBothReadingsAgree)
{
    // With the extra line removed, the block sits where the sample has it, so both readings agree
    // and no box appears.
    state.MailLines.erase(state.MailLines.begin() + 1);
    state.FieldValue = CutFields(state.MailLines, state.Pattern);
    const FieldValues positional = state.FieldValue;

    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.FieldValue, positional);
}

// A postal code field that got a word although both readings agree: asked,
// and いいえ (there is no other reading to take) writes nothing.
TEST_F(SettleReadingsTest, ValueOutOfShapeIsAskedAboutThoughTheReadingsAgree)
{
    // Both readings agree here, but the postal value 名古屋市中区 is not in the shape of a postal code.
    state.MailLines = {u"■ご注文者", u"お名前：山田 太郎 様", u"〒名古屋市中区"};
    state.FieldValue = CutFields(state.MailLines, state.Pattern);
    const FieldValues positional = state.FieldValue;
    // No on the CSV question outputs nothing and returns false; Yes on the hand-off keeps the
    // values as read.
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};

    EXPECT_FALSE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_TRUE(SettleReadings(context, OutputKind::HandOff));
    EXPECT_EQ(state.FieldValue, positional);

    const std::u16string question = u"このメールの次の項目を確かめて下さい。\r\n"
                                    u"　郵便番号：「名古屋市中区」は郵便番号の形ではありません\r\n\r\n"
                                    u"はい：このまま出力する\r\n"
                                    u"いいえ：何も出力しない\r\n"
                                    u"このまま出力しますか？";
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[0],
              (ScriptedDialogs::Box{u"CSV出力", question, MessageIcon::Warning, MessageButtons::YesNo}));
    EXPECT_EQ(dialogs.shown[1].title, u"[Orvanetアプリ]");
}

// Data put on a field of a shape under a label of its own is never asked about.
TEST_F(OutputFixture, OtherDataOnAFieldOfAShapeIsNotAskedAbout)
{
    usePattern({u"会員番号：<--郵便番号-->", u"ご連絡先：<--TEL１-->"});
    // A-1234 is no postal code and 平日のみ no phone number, yet no box may appear.
    state.MailLines = {u"会員番号：A-1234", u"ご連絡先：平日のみ"};
    state.FieldValue = CutFields(state.MailLines, state.Pattern);
    const FieldValues positional = state.FieldValue;

    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.FieldValue, positional);
}

// An inquiry where the order's pattern is set: most fields are missing. It
// says so, and what nobody answered (Enter on the real box) outputs nothing.
TEST_F(SettleReadingsTest, MailOfAnotherKindHasCancelAsItsDefault)
{
    // None of the pattern's landmarks occur in this mail, so both fields count as missing.
    state.MailLines = {u"お問い合わせがありました", u"種別：その他", u"内容：営業時間を教えて下さい"};
    state.FieldValue = CutFields(state.MailLines, state.Pattern);

    // No answer is scripted, and the call must return false, so nothing is output.
    EXPECT_FALSE(SettleReadings(context, OutputKind::CsvExport));

    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancelDefaultCancel);
    // The name's line is too short for the positions: empty either way, not listed.
    EXPECT_EQ(
        dialogs.shown[0].text,
        u"このメールは、見本のメールとは別の種類のメールのようです（設定した2項目のうち2項目が見つかりません）。\r\n"
        u"　郵便番号：メールに見つかりません（見本と同じ位置では「容：営業時間を教えて下さい」）\r\n\r\n"
        u"はい：見出しに合わせて読んだ値を使う\r\n"
        u"いいえ：見本のメールと同じ位置の値を使う\r\n"
        u"キャンセル：何も出力しない\r\n"
        u"それでも出力しますか？");
}

} // namespace
} // namespace quilla::testing
