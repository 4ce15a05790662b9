#include "shipping/LabelLayout.h"

#include "core/Utf8Text.h"
#include "shipping/LabelFiles.h"
#include "shipping/LabelMapping.h"
#include "shipping/LabelMappingText.h"
#include "shipping/LabelTexts.h"
#include "tests/shipping/CarrierDoc.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace quilla {
namespace {

using testing::DocLayout;

constexpr Preset kPresets[] = {Preset::B2, Preset::Ehiden, Preset::Yupri, Preset::ClickPost};

class LabelLayoutTest : public ::testing::TestWithParam<Preset>
{
protected:
    static void SetUpTestSuite()
    {
        doc_ = new std::map<std::u16string, DocLayout>(testing::ReadCarrierDoc());
    }
    static void TearDownTestSuite() { delete doc_; }

    const PresetLayout& layout() const { return LayoutOf(GetParam()); }
    const DocLayout& docLayout() const { return doc_->at(std::u16string(layout().id)); }

private:
    static inline std::map<std::u16string, DocLayout>* doc_ = nullptr;
};

TEST_P(LabelLayoutTest, ColumnsAndSettingsAreThePages)
{
    const DocLayout& doc = docLayout();
    ASSERT_EQ(layout().columns.size(), doc.columns.size());
    for (std::size_t i = 0; i < doc.columns.size(); ++i) {
        EXPECT_EQ(layout().columns[i].number, doc.columns[i].number);
        EXPECT_EQ(layout().columns[i].caption, doc.columns[i].caption) << "column " << i + 1;
        EXPECT_EQ(layout().columns[i].required, doc.columns[i].required) << "column " << i + 1;
    }
    EXPECT_EQ(layout().headerRow, doc.headerRow);
    const std::u16string rows =
        layout().rowsPerFile == 0 ? u"unlimited" : FromUtf8(std::to_string(layout().rowsPerFile));
    EXPECT_EQ(rows, doc.rowsPerFile);
    const std::u16string numbered = layout().rowsPerFile == 0 ? u"" : u"_NN";
    EXPECT_EQ(std::u16string(layout().fileNamePrefix) + u"_YYYYMMDD-HHMM" + numbered + u".csv", doc.fileName);
}

// The file's first line is the page's captions where the layout has a header
// row, and every line has the page's number of columns.
TEST_P(LabelLayoutTest, FileHasThePagesHeaderAndColumnCount)
{
    LabelRow row;
    row.cells.resize(layout().columns.size(), u"x");
    const std::vector<LabelFile> files = LabelFiles(GetParam(), {row, row}, std::tm{});
    ASSERT_EQ(files.size(), 1u);
    std::u16string expected;
    if (docLayout().headerRow) {
        for (const testing::DocColumn& column : docLayout().columns) {
            expected += (expected.empty() ? u"" : u",") + column.caption;
        }
        expected += u"\r\n";
    }
    std::u16string dataLine;
    for (std::size_t i = 0; i < docLayout().columns.size(); ++i) {
        dataLine += i == 0 ? u"x" : u",x";
    }
    expected += dataLine + u"\r\n" + dataLine + u"\r\n";
    EXPECT_EQ(files[0].text, expected);
}

// The default mapping names each column by the page's number and caption,
// the columns a text flows over are of one kind, and no required column is
// left without a source (which would make every row 要確認).
TEST_P(LabelLayoutTest, MappingNamesThePagesColumns)
{
    const DocLayout& doc = docLayout();
    std::set<int> mapped;
    for (const LabelFill& fill : DefaultMapping(GetParam()).fills) {
        for (const LabelColumnRef& column : fill.columns) {
            ASSERT_GE(column.number, 1);
            ASSERT_LE(static_cast<std::size_t>(column.number), doc.columns.size());
            EXPECT_EQ(column.caption, doc.columns[static_cast<std::size_t>(column.number - 1)].caption)
                << "column " << column.number;
            EXPECT_EQ(layout().Column(column.number).kind, layout().Column(fill.columns.front().number).kind)
                << "column " << column.number;
            EXPECT_TRUE(mapped.insert(column.number).second) << "column " << column.number << " mapped twice";
        }
    }
    for (const testing::DocColumn& column : doc.columns) {
        EXPECT_TRUE(!column.required || mapped.contains(column.number)) << "column " << column.number;
    }
}

// The menus' short name is the one the page's heading gives the carrier's program.
TEST_P(LabelLayoutTest, ShortNameStandsInThePagesHeading)
{
    const std::u16string_view name = kPresetNames[static_cast<std::size_t>(GetParam())];
    EXPECT_NE(layout().name.find(name), std::u16string_view::npos) << ToUtf8(name);
}

// The settings dialog's words for the mapping name every filled column once,
// by the page's caption, and say what goes in.
TEST_P(LabelLayoutTest, MappingTextNamesEveryFilledColumn)
{
    const LabelMapping& mapping = DefaultMapping(GetParam());
    const std::vector<FillText> texts = MappingText(mapping);
    ASSERT_EQ(texts.size(), mapping.fills.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].columns.rfind(mapping.fills[i].columns.front().caption, 0), 0u);
        EXPECT_FALSE(texts[i].content.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, LabelLayoutTest, ::testing::ValuesIn(kPresets),
                         [](const ::testing::TestParamInfo<Preset>& preset) {
                             return std::string(ToUtf8(LayoutOf(preset.param).id));
                         });

// The shop constants a preset cannot do without: those that fill a column
// the page marks ○, and no other.
TEST(RequiredConstants, AreThoseOfThePagesRequiredColumns)
{
    using enum ShopConstant;
    const std::vector<std::pair<Preset, std::vector<ShopConstant>>> cases = {
        {Preset::B2,
         {SenderName, SenderPostalCode, SenderAddress, SenderPhone, ItemName, BillingCustomerCode,
          FreightNumber}},
        {Preset::Ehiden, {}},
        {Preset::Yupri, {SenderName, SenderPostalCode, SenderAddress, SenderPhone, SlipKind}},
        {Preset::ClickPost, {ItemName}},
    };
    for (const auto& [preset, constants] : cases) {
        EXPECT_EQ(RequiredConstants(DefaultMapping(preset)), constants) << ToUtf8(LayoutOf(preset).id);
    }
}

// The mapping in words, with and without the shop's reading.
TEST(MappingText, SaysWhatFillsTheColumns)
{
    LabelMapping mapping = DefaultMapping(Preset::B2);
    const auto content = [](const LabelMapping& shown, std::u16string_view columns) {
        for (const FillText& text : MappingText(shown)) {
            if (text.columns == columns) {
                return text.content;
            }
        }
        return std::u16string(u"(none)");
    };
    EXPECT_EQ(content(mapping, u"お届け先住所→お届け先アパートマンション名"),
              u"住所１行目＋住所２行目（建物名を除く）、住所の建物名");
    EXPECT_EQ(content(mapping, u"送り状種類"), u"固定値 0");
    EXPECT_EQ(content(mapping, u"請求先顧客コード"), u"店の定数 請求先顧客コード");
    EXPECT_EQ(content(mapping, u"お届け先名(ｶﾅ)"), u"読み（データ欄を選ぶまで空）");
    mapping.reading = Field::Data3;
    EXPECT_EQ(content(mapping, u"お届け先名(ｶﾅ)"), u"読み：データ３");
    EXPECT_EQ(content(DefaultMapping(Preset::ClickPost), u"お届け先敬称"), u"氏名の敬称（なければ様）");
    PutFieldInColumn(mapping, 1, Field::Phone2);
    EXPECT_EQ(content(mapping, u"お客様管理番号"), u"TEL２");
    EXPECT_EQ(MappingText(mapping).front().columns, u"お客様管理番号");
}

// The fields a user may mend for a label row are the ones its columns are
// filled from: the reading only where the shop names one, no phone for Click
// Post, whose label has none.
TEST(LabelMapping, FieldsReadAreTheOnesTheColumnsAreFilledFrom)
{
    using enum Field;
    const std::vector<Field> address = {PostalCode, Address1, Address2, Address3, Name1, Name2};
    EXPECT_EQ(FieldsReadBy(DefaultMapping(Preset::ClickPost)), address);
    const std::vector<Field> withPhones = {PostalCode, Address1, Address2, Address3,
                                           Name1,      Name2,    Phone1,   Phone2};
    EXPECT_EQ(FieldsReadBy(DefaultMapping(Preset::B2)), withPhones);
    LabelMapping withReading = DefaultMapping(Preset::B2);
    withReading.reading = Data3;
    std::vector<Field> andReading = withPhones;
    andReading.push_back(Data3);
    EXPECT_EQ(FieldsReadBy(withReading), andReading);
    // A field the shop put in a column of its own choice.
    LabelMapping withField = DefaultMapping(Preset::ClickPost);
    withField.fills.push_back({{{8, u"内容品"}}, {LabelPiece{LabelSource::Field, {}, {}, 0, Data2}}});
    std::vector<Field> andField = address;
    andField.push_back(Data2);
    EXPECT_EQ(FieldsReadBy(withField), andField);
}

TEST(CarrierDoc, HoldsTheFourLayoutsAndNoOther)
{
    std::set<std::u16string> ids;
    for (const auto& [id, layout] : testing::ReadCarrierDoc()) {
        ids.insert(id);
    }
    EXPECT_EQ(ids, (std::set<std::u16string>{u"b2", u"ehiden", u"yupri", u"clickpost"}));
}

} // namespace
} // namespace quilla
