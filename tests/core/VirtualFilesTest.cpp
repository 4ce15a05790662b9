#include "core/VirtualFiles.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

bool Same(const VirtualFile& a, const VirtualFile& b)
{
    return a.name == b.name && a.bytes == b.bytes && a.tooLarge == b.tooLarge;
}

// Names beyond ASCII and beyond the basic plane, bytes with NULs and high
// bytes, an empty file, one too large: each comes back as it went in.
TEST(VirtualFilesTest, FilesComeBackInTheirOrder)
{
    const std::vector<VirtualFile> files{
        {u"ご注文.eml", std::string("From: a\r\n\r\n\x1b$B$4\x1b(B\0\xFF", 20), false},
        {u"\U0001F4E7 予約.msg", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), false},
        {u"", "", false},
        {u"大きい.eml", "", true},
    };
    const std::optional<std::vector<VirtualFile>> back = UnpackVirtualFiles(PackVirtualFiles(files));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(Same((*back)[i], files[i])) << i;
    }
    EXPECT_EQ(UnpackVirtualFiles(PackVirtualFiles({}))->size(), 0u);
}

// A file marked too large goes without its bytes, whatever it held.
TEST(VirtualFilesTest, TooLargeFileGoesWithoutBytes)
{
    const auto back = UnpackVirtualFiles(PackVirtualFiles({{u"a.eml", "bytes", true}}));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->front().tooLarge);
    EXPECT_TRUE(back->front().bytes.empty());
}

// Blocks that are not a packing of files, among them counts and lengths that
// claim far more than the block holds: refused, nothing allocated for them.
TEST(VirtualFilesTest, BrokenBlocksAreRefused)
{
    const std::string good = PackVirtualFiles({{u"a.eml", "mail", false}});
    std::string countBeyond = good;
    countBeyond[4] = '\xFF';
    countBeyond[7] = '\x7F';
    std::string nameBeyond = good;
    nameBeyond[9] = '\xFF';
    nameBeyond[12] = '\xFF';
    std::string bytesBeyond = good;
    bytesBeyond[good.size() - 4 - 1] = '\xFF'; // the top byte of the bytes' length
    std::string unknownFlag = good;
    unknownFlag[8] = '\x02';
    std::string tooLargeWithBytes = good;
    tooLargeWithBytes[8] = '\x01';
    const struct
    {
        const char* name;
        std::string block;
    } cases[] = {
        {"empty", ""},
        {"another start", "QVF2" + good.substr(4)},
        {"cut in the count", good.substr(0, 6)},
        {"cut in the bytes", good.substr(0, good.size() - 1)},
        {"a byte left over", good + "x"},
        {"count beyond the block", countBeyond},
        {"name beyond the block", nameBeyond},
        {"bytes beyond the block", bytesBeyond},
        {"unknown flag", unknownFlag},
        {"too large with bytes", tooLargeWithBytes},
    };
    ASSERT_TRUE(UnpackVirtualFiles(good).has_value());
    for (const auto& c : cases) {
        EXPECT_FALSE(UnpackVirtualFiles(c.block).has_value()) << c.name;
    }
}

} // namespace
} // namespace quilla
