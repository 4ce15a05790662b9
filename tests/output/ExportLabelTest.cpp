#include "output/ExportLabel.h"

#include "core/Utf8Text.h"
#include "shipping/LabelSettings.h"
#include "tests/output/OutputFixture.h"
#include "tests/shipping/LabelTestData.h"

namespace quilla::testing {
namespace {

const std::vector<std::u16string> kAddressPattern{u"〒<--郵便番号-->", u"<--住所１行目-->",
                                                  u"お名前：<--氏名１-->", u"電話：<--TEL１-->"};
const std::u16string kMail =
    u"〒1000001\r\n東京都千代田区千代田1-1\r\nお名前：山田太郎\r\n電話：03-1234-5678\r\n";

class ExportLabelTest : public OutputFixture
{
protected:
    ExportLabelTest()
    {
        usePattern(kAddressPattern);
        LabelSettings settings;
        settings.constants = TestShop();
        settings.constants[ShopConstant::SenderPostalCode] = u"4600008"; // as B2 takes it, unchanged
        EXPECT_TRUE(WriteLabelSettings(settingsFile(), settings, platform.Codec()));
    }

    std::filesystem::path settingsFile() const { return scratch / "data" / "zetra-label.sys"; }
    std::filesystem::path b2File() const { return scratch / "desktop" / "B2_20261214-0905.csv"; }
    std::filesystem::path clickPostFile() const
    {
        return scratch / "desktop" / "CLICKPOST_20261214-0905_01.csv";
    }

    // Exports on the test day; the settings are never completed.
    void exportAs(Preset preset)
    {
        ExportLabel(context, kMail, preset, TestDay(), [this](Preset, const std::vector<ShopConstant>&) {
            ++completions;
            return false;
        });
    }

    int completions = 0;
};

// The file written is named in a box, never opened: it goes to the carrier's
// program, its cells without the CSV's guard against formulas. A row whose
// values were changed says how in the same box.
TEST_F(ExportLabelTest, CleanRowIsWrittenAndNamedNotOpened)
{
    exportAs(Preset::B2);
    const std::string bytes = ReadBytes(b2File());
    EXPECT_NE(bytes.find(Encode(
                  u"\r\n,0,,,2026/12/14,,,,03-1234-5678,,1000001,東京都千代田区千代田1-1,,,,山田太郎,")),
              std::string::npos);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              (ScriptedDialogs::Box{u"CSV出力",
                                    u"デスクトップに書き出しました：\r\nB2_20261214-0905.csv\r\n（1行）",
                                    MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(ExportLabelTest, ChangesAreShownWithTheFileWritten)
{
    exportAs(Preset::ClickPost);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              (ScriptedDialogs::Box{
                  u"CSV出力",
                  u"デスクトップに書き出しました：\r\nCLICKPOST_20261214-0905_01.csv\r\n（1行）\r\n\r\n"
                  u"クリックポスト のラベルに書くため、次のように直しました：\r\n"
                  u"・お届け先住所1行目：半角の英数字・記号を全角にしました",
                  MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(ReadBytes(clickPostFile()),
              Encode(u"お届け先郵便番号,お届け先氏名,お届け先敬称,お届け先住所1行目,お届け先住所2行目,"
                     u"お届け先住所3行目,お届け先住所4行目,内容品\r\n"
                     u"1000001,山田太郎,様,東京都千代田区千代田１－１,,,,雑貨\r\n"));
    EXPECT_TRUE(platform.calls.empty());
}

// A file of the same name (the same minute) is replaced only after はい.
TEST_F(ExportLabelTest, ExistingFileIsReplacedOnlyAfterYes)
{
    WriteBytes(b2File(), "old");
    exportAs(Preset::B2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], (ScriptedDialogs::Box{u"CSV出力", u"B2_20261214-0905.csv 上書きしますか？",
                                                      MessageIcon::None, MessageButtons::YesNo}));
    EXPECT_EQ(ReadBytes(b2File()), "old");
    EXPECT_TRUE(platform.calls.empty());

    dialogs.answers = {MessageAnswer::Yes};
    exportAs(Preset::B2);
    EXPECT_NE(ReadBytes(b2File()), "old");
    EXPECT_EQ(dialogs.shown.back().icon, MessageIcon::Information);
}

TEST_F(ExportLabelTest, FileThatCannotBeWrittenIsReported)
{
    std::filesystem::create_directory(b2File());
    dialogs.answers = {MessageAnswer::Yes}; // replace what is there
    exportAs(Preset::B2);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.shown[1].text.rfind(u"B2_20261214-0905.csv を書き込めませんでした\r\n", 0), 0u);
    EXPECT_TRUE(platform.calls.empty());
}

// Settings that miss a constant the preset requires are completed once; not
// saved, nothing is written. Saved but still empty, the row is 要確認 and
// the question, not the settings, comes next.
TEST_F(ExportLabelTest, MissingConstantsAreAskedForOnce)
{
    std::filesystem::remove(settingsFile());
    std::vector<ShopConstant> asked;
    ExportLabel(context, kMail, Preset::ClickPost, TestDay(),
                [&](Preset preset, const std::vector<ShopConstant>& missing) {
                    EXPECT_EQ(preset, Preset::ClickPost);
                    asked = missing;
                    return false;
                });
    EXPECT_EQ(asked, std::vector<ShopConstant>{ShopConstant::ItemName});
    EXPECT_FALSE(std::filesystem::exists(clickPostFile()));
    EXPECT_TRUE(dialogs.shown.empty());

    int saved = 0;
    ExportLabel(context, kMail, Preset::ClickPost, TestDay(), [&](Preset, const std::vector<ShopConstant>&) {
        ++saved;
        return true;
    });
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(dialogs.shown[0].text.find(u"内容品：必ず入れる欄が空です"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(clickPostFile()));
}

// With the postal code list beside the program (the fixture's install folder
// holds none, so the tests above go without the check), a code of another
// city makes the row 要確認: asked, and nothing written without はい.
TEST_F(ExportLabelTest, PostalCodeOfAnotherCityIsAskedAbout)
{
    std::filesystem::copy_file(QUILLA_POSTAL_CODES, scratch / "install" / "quilla-postal-codes.txt");
    ExportLabel(context,
                u"〒1000001\r\n大阪府大阪市北区梅田1-1\r\nお名前：山田太郎\r\n電話：03-1234-5678\r\n",
                Preset::B2, TestDay(), [](Preset, const std::vector<ShopConstant>&) { return false; });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(
        dialogs.shown[0].text.find(u"お届け先郵便番号：郵便番号と住所が一致しません（郵便番号「1000001」は"
                                   u"東京都千代田区、住所は「大阪府大阪市北区梅田1-1」）"),
        std::u16string::npos)
        << ToUtf8(dialogs.shown[0].text);
    EXPECT_FALSE(std::filesystem::exists(b2File()));

    exportAs(Preset::B2); // the fixture's mail: its address is the code's
    EXPECT_EQ(dialogs.shown.back().icon, MessageIcon::Information);
    EXPECT_TRUE(std::filesystem::exists(b2File()));
}

// With the postal code list, the single export splits the address after the
// city the list gives for the code, and says so with the file.
TEST_F(ExportLabelTest, AddressIsSplitAfterTheCodesCity)
{
    std::filesystem::copy_file(QUILLA_POSTAL_CODES, scratch / "install" / "quilla-postal-codes.txt");
    exportAs(Preset::ClickPost);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              u"デスクトップに書き出しました：\r\nCLICKPOST_20261214-0905_01.csv\r\n（1行）\r\n\r\n"
              u"クリックポスト のラベルに書くため、次のように直しました：\r\n"
              u"・お届け先住所1行目：市区郡町村「千代田区」と町・番地を分けました\r\n"
              u"・お届け先住所2行目：半角の英数字・記号を全角にしました");
    EXPECT_EQ(ReadBytes(clickPostFile()),
              Encode(u"お届け先郵便番号,お届け先氏名,お届け先敬称,お届け先住所1行目,お届け先住所2行目,"
                     u"お届け先住所3行目,お届け先住所4行目,内容品\r\n"
                     u"1000001,山田太郎,様,東京都千代田区,千代田１－１,,,雑貨\r\n"));
}

// A damaged settings file is said, and its defaults lack the constants.
TEST_F(ExportLabelTest, DamagedSettingsAreSaidBeforeTheyAreCompleted)
{
    WriteBytes(settingsFile(), "quilla-label 1\r\nno equals sign\r\n");
    exportAs(Preset::ClickPost);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"ラベルの設定ファイルの2行目が読めないため、既定の設定を使います");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(std::filesystem::exists(clickPostFile()));
}

} // namespace
} // namespace quilla::testing
