// The label dialog's rows with the postal code list: a row whose code is of
// another city is 要確認 and left out, and mending its address in the table
// checks it again.

#include "ui/LabelRowsModel.h"

#include "core/WholeFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/shipping/LabelTestData.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

TEST(LabelRowsModelTest, AddressMendedToTheCodesCityMakesTheRowOk)
{
    std::string bytes;
    ASSERT_TRUE(ReadFileContents(QUILLA_POSTAL_CODES, bytes));
    const std::optional<PostalCodeList> list = PostalCodeList::Parse(bytes);
    ASSERT_TRUE(list);
    const IconvAnsiCodec codec;
    LabelMail mail{u"orders.mbox#1", testing::Fields({{Field::PostalCode, u"100-0001"},
                                                      {Field::Address1, u"大阪府大阪市北区梅田1-1"},
                                                      {Field::Name1, u"山田太郎"},
                                                      {Field::Phone1, u"03-1234-5678"}})};
    LabelRowsModel model({mail}, DefaultMapping(Preset::ClickPost), testing::TestShop(), testing::TestDay(),
                         codec, &*list);
    ASSERT_TRUE(model.Row(0).NeedsLook());
    EXPECT_EQ(
        model.Row(0).problems,
        std::vector<std::u16string>{u"お届け先郵便番号：郵便番号と住所が一致しません（郵便番号「1000001」は"
                                    u"東京都千代田区、住所は「大阪府大阪市北区梅田1-1」）"});
    EXPECT_FALSE(model.Included(0));

    const int address = model.ColumnOfField(Field::Address1);
    ASSERT_GE(address, 0);
    ASSERT_TRUE(
        model.setData(model.index(0, address), QStringLiteral("東京都千代田区千代田1-1"), Qt::EditRole));
    EXPECT_FALSE(model.Row(0).NeedsLook());
    EXPECT_TRUE(model.Included(0));

    // Without a list the check is left out: the first address goes as it is.
    const LabelRowsModel unchecked({mail}, DefaultMapping(Preset::ClickPost), testing::TestShop(),
                                   testing::TestDay(), codec, nullptr);
    EXPECT_FALSE(unchecked.Row(0).NeedsLook());
}

} // namespace
} // namespace quilla
