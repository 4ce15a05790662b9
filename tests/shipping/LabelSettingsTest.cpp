/*
 * Tests the label settings file: WriteLabelSettings encodes settings through the codec into a CRLF
 * line file headed "quilla-label 1", and ReadLabelSettings reads it back together with a problem
 * text. A missing file gives the defaults with no problem. A foreign, damaged or unreadable file
 * gives the defaults plus a problem saying why, and one bad line discards every line. Unknown
 * lines survive a read and a save. A value that could not be read back is refused, and the old
 * file is left as it was. Settings read back then drive BuildLabelRow through MappingFor and
 * RequiredConstants.
 */
#include "shipping/LabelSettings.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "shipping/LabelRow.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quilla {
namespace {

class LabelSettingsTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const
    {
        // The settings file's place inside this fixture's scratch folder, under the name the
        // settings code defines.
        return folder_.path() / std::filesystem::path(kLabelSettingsFileName);
    }

    // Settings with a value in every constant, Japanese among them, and a
    // reading for two presets.
    static LabelSettings ShopSettings()
    {
        // Values hold a comma, a full-width equals sign, "::>" and an empty billing class code, to
        // show that separators and empty values inside a value survive the file.
        LabelSettings settings;
        settings.constants[ShopConstant::SenderName] = u"クイラ商店, 本店";
        settings.constants[ShopConstant::SenderPostalCode] = u"4600008";
        settings.constants[ShopConstant::SenderAddress] = u"愛知県名古屋市中区栄１－２－３";
        settings.constants[ShopConstant::SenderBuilding] = u"栄ビル＝５Ｆ";
        settings.constants[ShopConstant::SenderPhone] = u"052-123-4567";
        settings.constants[ShopConstant::ItemName] = u"雑貨・書籍 ::> 他";
        settings.constants[ShopConstant::BillingCustomerCode] = u"012345678901";
        settings.constants[ShopConstant::BillingClassCode] = u"";
        settings.constants[ShopConstant::FreightNumber] = u"01";
        settings.constants[ShopConstant::SlipKind] = u"1100780";
        // Readings and column fields are indexed by the preset cast to size_t; Ehiden and Yupri
        // keep no reading, which 507 checks.
        settings.readings[static_cast<std::size_t>(Preset::B2)] = Field::Data3;
        settings.readings[static_cast<std::size_t>(Preset::ClickPost)] = Field::Data10;
        settings.clickFormat = Preset::Yupri;
        // B2 column 1 and column 28 take Data1 and Data2 in place of their default content;
        // ColumnFieldsFillTheirColumns relies on this.
        settings.columnFields[static_cast<std::size_t>(Preset::B2)] = {{1, Field::Data1}, {28, Field::Data2}};
        settings.columnFields[static_cast<std::size_t>(Preset::Ehiden)] = {{10, Field::Data3}};
        return settings;
    }

    // Compares every stored part of the settings, unknown lines included, so a value lost or
    // changed on the way through the file fails here.
    static void ExpectSame(const LabelSettings& read, const LabelSettings& written)
    {
        EXPECT_EQ(read.constants.values, written.constants.values);
        EXPECT_EQ(read.readings, written.readings);
        EXPECT_EQ(read.clickFormat, written.clickFormat);
        EXPECT_EQ(read.columnFields, written.columnFields);
        EXPECT_EQ(read.unknownLines, written.unknownLines);
    }

    void WriteFileBytes(const std::string& bytes) const { testing::WriteBytes(File(), bytes); }
    // Encodes the text through the same codec the writer uses, so hand-made files reach disk in
    // code page 932.
    void WriteFileText(std::u16string_view text) const { WriteFileBytes(codec_.Encode(text)); }

    IconvAnsiCodec codec_;
    testing::ScratchFolder folder_;
};

TEST_F(LabelSettingsTest, JapaneseValuesComeBackFromTheFileInCodePage932)
{
    const LabelSettings settings = ShopSettings();
    const IoStatus written = WriteLabelSettings(File(), settings, codec_);
    ASSERT_TRUE(written) << written.reason;

    // The file is the code page's bytes, readable as a line file.
    const std::string bytes = testing::ReadBytes(File());
    // Searching for the encoded forms shows the file is stored in the codec's encoding. It also
    // shows the line shapes "読み:<preset>=<field>", "左クリック=<preset>" and
    // "欄:<preset>:<column>=<field>", ending in CRLF.
    EXPECT_NE(bytes.find(codec_.Encode(u"ご依頼主名")), std::string::npos);
    EXPECT_NE(bytes.find(codec_.Encode(u"読み:b2=データ３")), std::string::npos);
    EXPECT_NE(bytes.find(codec_.Encode(u"左クリック=yupri\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(codec_.Encode(u"欄:b2:28=データ２\r\n")), std::string::npos);

    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    EXPECT_EQ(read.problem, u"");
    ExpectSame(read.settings, settings);
    // MappingFor carries the stored reading into that preset's mapping, and gives nullopt where
    // none was stored.
    EXPECT_EQ(read.settings.MappingFor(Preset::B2).reading, Field::Data3);
    EXPECT_EQ(read.settings.MappingFor(Preset::Ehiden).reading, std::nullopt);
    EXPECT_EQ(read.settings.MappingFor(Preset::ClickPost).reading, Field::Data10);
}

TEST_F(LabelSettingsTest, NoFileIsTheDefaultsWithoutAProblem)
{
    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    EXPECT_EQ(read.problem, u"");
    ExpectSame(read.settings, LabelSettings{});
    // A default constant that exists without any file; the Yupri case in LabelRowTest expects the
    // same value in column 11.
    EXPECT_EQ(read.settings.constants[ShopConstant::SlipKind], u"1100780");
}

// A file's lines and the problem it gives.
struct FileCase
{
    const char* what;
    std::vector<std::u16string> lines;
    std::u16string problem;
};

TEST_F(LabelSettingsTest, DamagedOrForeignLinesGiveTheDefaultsAndSayWhy)
{
    const std::u16string first = u"quilla-label 1";
    const std::u16string damagedAt3 = u"ラベルの設定ファイルの3行目が読めないため、既定の設定を使います";
    // A header other than exactly "quilla-label 1", a later form included, marks the file as not a
    // settings file. Duplicate keys, unknown fields or presets, and columns the layout lacks or
    // the address flows over count as damage.
    const std::vector<FileCase> cases = {
        {"empty file", {}, u"ラベルの設定ファイルではないため、既定の設定を使います"},
        {"another file's first line",
         {u"::>〒<--郵便番号-->", u"品名=本"},
         u"ラベルの設定ファイルではないため、既定の設定を使います"},
        {"a later form",
         {u"quilla-label 2", u"品名=本"},
         u"ラベルの設定ファイルではないため、既定の設定を使います"},
        {"no equals sign", {first, u"品名=本", u"ご依頼主名 クイラ"}, damagedAt3},
        {"no key", {first, u"品名=本", u"=クイラ"}, damagedAt3},
        {"a key twice", {first, u"品名=本", u"品名=雑貨"}, damagedAt3},
        {"a reading that is no field", {first, u"品名=本", u"読み:b2=データ１１"}, damagedAt3},
        {"a click format that is no preset", {first, u"品名=本", u"左クリック=sagawa"}, damagedAt3},
        {"a column the address flows over", {first, u"品名=本", u"欄:b2:13=データ１"}, damagedAt3},
        {"a column the layout lacks", {first, u"品名=本", u"欄:clickpost:9=データ１"}, damagedAt3},
        {"a column that is no number", {first, u"品名=本", u"欄:b2:一=データ１"}, damagedAt3},
        {"a column's field that is no field", {first, u"品名=本", u"欄:b2:1=データ"}, damagedAt3},
    };
    for (const FileCase& fileCase : cases) {
        SCOPED_TRACE(fileCase.what);
        std::u16string text;
        for (const std::u16string& line : fileCase.lines) {
            // Lines end in CRLF, as the writer ends them.
            text += line + u"\r\n";
        }
        WriteFileText(text);
        const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
        EXPECT_EQ(read.problem, fileCase.problem);
        ExpectSame(read.settings, LabelSettings{});
    }
}

TEST_F(LabelSettingsTest, BytesOfAnotherKindGiveTheDefaults)
{
    // The length is given because the bytes contain NULs, where the C-string constructor would
    // stop.
    WriteFileBytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    EXPECT_EQ(read.problem, u"ラベルの設定ファイルではないため、既定の設定を使います");
    ExpectSame(read.settings, LabelSettings{});
}

TEST_F(LabelSettingsTest, AFolderInThePlaceOfTheFileIsUnreadable)
{
    // A folder at the file's path makes reading fail. The problem must start with the "cannot
    // read" message and its opening bracket, with the reason following; rfind at 0 checks that
    // prefix.
    std::filesystem::create_directory(File());
    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    EXPECT_EQ(read.problem.rfind(u"ラベルの設定ファイルを読めないため、既定の設定を使います（", 0), 0u);
    ExpectSame(read.settings, LabelSettings{});
}

// The left click's format: each preset by its id, and Quilla's own CSV
// written out as no line at all.
TEST_F(LabelSettingsTest, ClickFormatComesBackForEveryFormat)
{
    // nullopt stands for the own CSV and is written as no line at all. Each of the five formats
    // must come back unchanged.
    for (const std::optional<Preset> format :
         {std::optional<Preset>(), std::optional<Preset>(Preset::B2), std::optional<Preset>(Preset::Ehiden),
          std::optional<Preset>(Preset::Yupri), std::optional<Preset>(Preset::ClickPost)}) {
        LabelSettings settings;
        settings.clickFormat = format;
        ASSERT_TRUE(WriteLabelSettings(File(), settings, codec_));
        const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
        EXPECT_EQ(read.problem, u"");
        EXPECT_EQ(read.settings.clickFormat, format);
    }
    // Parses lines without a file. "quilla" is accepted as a second way of writing nullopt.
    const LabelSettingsRead quilla = ParseLabelSettings({u"quilla-label 1", u"左クリック=quilla"});
    EXPECT_EQ(quilla.problem, u"");
    EXPECT_EQ(quilla.settings.clickFormat, std::nullopt);
}

TEST_F(LabelSettingsTest, UnknownKeysAreKeptThroughASave)
{
    // A reading for an unknown preset is kept as an unknown line, whereas an unknown preset as the
    // click format counts as damage in the test above.
    WriteFileText(u"quilla-label 1\r\n品名=本\r\nお届け予定ｅメール=使う\r\n読み:sagawa=データ２\r\n");
    LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    ASSERT_EQ(read.problem, u"");
    EXPECT_EQ(read.settings.constants[ShopConstant::ItemName], u"本");
    EXPECT_EQ(read.settings.unknownLines,
              (std::vector<std::u16string>{u"お届け予定ｅメール=使う", u"読み:sagawa=データ２"}));

    // Changing a known value and saving must write the unknown lines back, in their order.
    read.settings.constants[ShopConstant::ItemName] = u"書籍";
    ASSERT_TRUE(WriteLabelSettings(File(), read.settings, codec_));
    const LabelSettingsRead again = ReadLabelSettings(File(), codec_);
    EXPECT_EQ(again.problem, u"");
    ExpectSame(again.settings, read.settings);
}

TEST_F(LabelSettingsTest, AValueThatWouldNotComeBackIsNotWrittenAndTheOldFileStays)
{
    ASSERT_TRUE(WriteLabelSettings(File(), ShopSettings(), codec_));
    const std::string before = testing::ReadBytes(File());
    // A line break inside a value would split it into other lines, and "𠮷" is outside code page
    // 932. Each must make the write fail and leave the earlier bytes untouched.
    for (const std::u16string value : {u"愛知県\r\n名古屋市", u"愛知県\n名古屋市", u"名古屋市𠮷野家"}) {
        LabelSettings settings = ShopSettings();
        settings.constants[ShopConstant::SenderAddress] = value;
        EXPECT_FALSE(WriteLabelSettings(File(), settings, codec_));
        EXPECT_EQ(testing::ReadBytes(File()), before);
    }
}

// A field of the shop's choice fills its column in place of the default
// content; a constant it replaces is no longer required.
TEST_F(LabelSettingsTest, ColumnFieldsFillTheirColumns)
{
    ASSERT_TRUE(WriteLabelSettings(File(), ShopSettings(), codec_));
    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    FieldValues fields;
    fields[Field::Data1] = u"A-1029";
    fields[Field::Data2] = u"緑茶";
    const LabelMapping mapping = read.settings.MappingFor(Preset::B2);
    // A zeroed std::tm is enough, since only the cells filled from fields are checked.
    const LabelRow row = BuildLabelRow(fields, mapping, read.settings.constants, std::tm{}, codec_);
    EXPECT_EQ(row.cells[0], u"A-1029"); // お客様管理番号
    EXPECT_EQ(row.cells[27], u"緑茶");  // 品名１, not the shop's 品名
    const std::vector<ShopConstant> required = RequiredConstants(mapping);
    // The shop's item name stops being required because column 28 now takes Data2, while the
    // sender name stays required.
    EXPECT_EQ(std::count(required.begin(), required.end(), ShopConstant::ItemName), 0);
    EXPECT_EQ(std::count(required.begin(), required.end(), ShopConstant::SenderName), 1);
    // Column 12 is B2's address column and column 4 is ClickPost's first address line, so neither
    // may take a field; ClickPost's column 8, holding the item name, may.
    EXPECT_FALSE(MayTakeField(Preset::B2, 12));
    EXPECT_TRUE(MayTakeField(Preset::ClickPost, 8));
    EXPECT_FALSE(MayTakeField(Preset::ClickPost, 4));
}

TEST_F(LabelSettingsTest, TheStoredReadingFillsTheKanaColumn)
{
    LabelSettings settings = ShopSettings();
    ASSERT_TRUE(WriteLabelSettings(File(), settings, codec_));
    const LabelSettingsRead read = ReadLabelSettings(File(), codec_);
    FieldValues fields;
    fields[Field::Name1] = u"山田太郎";
    fields[Field::Data3] = u"ヤマダタロウ";
    const std::tm day = {};
    const LabelRow row =
        BuildLabelRow(fields, read.settings.MappingFor(Preset::B2), read.settings.constants, day, codec_);
    // Data3's full-width katakana comes out as half-width kana in column 17, and the comma in the
    // sender name survives in column 25.
    EXPECT_EQ(row.cells[16], u"ﾔﾏﾀﾞﾀﾛｳ");          // お届け先名(ｶﾅ)
    EXPECT_EQ(row.cells[24], u"クイラ商店, 本店"); // ご依頼主名
}

} // namespace
} // namespace quilla
