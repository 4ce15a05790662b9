#include "output/OutputPreparation.h"

#include "output/ExportCsv.h"
#include "output/SendToCompanion.h"
#include "tests/output/OutputFixture.h"

namespace quilla::testing {
namespace {

const std::u16string kNoPattern =
    u"先にデータ抽出パターン設定を行って下さい\r\n画面右上の[？]ボタンをクリックすると設定できます";

struct PreconditionCase
{
    const char* name;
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
    platform.programFiles.insert(state.InInstall(kCompanionProgram).u16string());
    std::filesystem::path existingCsv = csvFile();
    WriteBytes(existingCsv, "old");

    c.output(context, c.mail);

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
    state.FieldValue[Field::PostalCode] = u"left over from the last mail";

    EXPECT_TRUE(
        ExtractIntoState(state, platform.Codec(), u"件名\r\nお名前：山田,太郎 様\r\n金額：12，800円\r\n"));

    const std::vector<std::u16string> lines{u"件名", u"お名前：山田,太郎 様", u"金額：12，800円", u""};
    EXPECT_EQ(state.MailLines, lines);
    FieldValues values;
    values[Field::Name1] = u"山田,太郎";
    values[Field::Memo1] = u"12，800";
    EXPECT_EQ(state.FieldValue, values);
    EXPECT_EQ(ReadBytes(scratch / "data" / "zetra.tmp"),
              Encode(u"::>件名\r\n::>お名前：山田#$%&太郎 様\r\n::>金額：12##$$%%&&800円\r\n::>\r\n"));
}

TEST_F(OutputFixture, ExtractionWithoutScratchFileGivesNoLinesAndEmptyValues)
{
    usePattern({u"<--郵便番号-->"});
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
        state.MailLines = {u"■ご注文者", u"会員番号：123", u"お名前：山田 太郎 様", u"〒100-0001"};
        state.FieldValue = CutFields(state.MailLines, state.Pattern);
    }
};

TEST_F(SettleReadingsTest, AsksInTheOutputsOwnBoxWhichValuesToUse)
{
    const FieldValues positional = state.FieldValue;
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes};

    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_EQ(state.FieldValue, positional);
    EXPECT_FALSE(SettleReadings(context, OutputKind::HandOff));
    EXPECT_EQ(state.FieldValue, positional);
    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_EQ(state.FieldValue[Field::Name1], u"山田 太郎");
    EXPECT_EQ(state.FieldValue[Field::PostalCode], u"100-0001");

    const std::u16string question =
        u"このメールは見本のメールと形が違います。パターンの位置どおりに読むと、次の項目が見本での見出しと合いません。\r\n"
        u"　郵便番号: 3行目ではなく4行目の「100-0001」\r\n"
        u"　氏名１: 2行目ではなく3行目の「山田 太郎」\r\n\r\n"
        u"はい：見出しに合わせて読んだ値を使う\r\n"
        u"いいえ：パターンの位置どおりの値を使う\r\n"
        u"キャンセル：何も出力しない";
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[0], (ScriptedDialogs::Box{u"CSV出力", question, MessageIcon::Warning,
                                                      MessageButtons::YesNoCancel}));
    EXPECT_EQ(dialogs.shown[1].title, u"[Orvanetアプリ]");
}

TEST_F(SettleReadingsTest, SilentWhenBothReadingsAgree)
{
    state.MailLines.erase(state.MailLines.begin() + 1);
    state.FieldValue = CutFields(state.MailLines, state.Pattern);
    const FieldValues positional = state.FieldValue;

    EXPECT_TRUE(SettleReadings(context, OutputKind::CsvExport));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.FieldValue, positional);
}

} // namespace
} // namespace quilla::testing
