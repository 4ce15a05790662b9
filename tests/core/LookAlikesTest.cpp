#include "core/LookAlikes.h"

#include <gtest/gtest.h>
#include <string>

namespace quilla {
namespace {

// Mails run to many megabytes and nearly none holds one of the look-alikes:
// such text goes on to the code page conversion as it is, never copied.
TEST(LookAlikesTest, TextWithoutThemIsPassedOnUncopied)
{
    const std::u16string texts[] = {
        u"",
        u"ご注文ありがとうございます。金額：￥1,000～￥2,000 ＼－∥―",
        std::u16string(1000, u'山') + u"\\~\uFF5E\u2015\u2225\uFF0D\uFFE0\uFFE1\uFFE2",
        u"\u00A4\u00A6\u2013\u2213\u301E\U0001F600",
    };
    for (const std::u16string& text : texts) {
        std::u16string storage;
        const std::u16string_view result = WithCodePageLookAlikes(text, storage);
        EXPECT_EQ(result.data(), text.data());
        EXPECT_EQ(result.size(), text.size());
        EXPECT_TRUE(storage.empty());
    }
}

TEST(LookAlikesTest, EachOfThemIsReplacedInPlaceWithTheRestKept)
{
    const std::u16string text =
        std::u16string(100, u'山') + u"¥1,000〜¥2,000 −5 ‖a‖ ‾ ¢£¬ —" + u"\U0001F600¥";
    const std::u16string expected =
        std::u16string(100, u'山') + u"\\1,000～\\2,000 －5 ∥a∥ ~ ￠￡￢ ―" + u"\U0001F600\\";
    std::u16string storage;
    EXPECT_EQ(WithCodePageLookAlikes(text, storage), expected);
}

} // namespace
} // namespace quilla
