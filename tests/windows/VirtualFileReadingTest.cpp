// The virtual files a data object offers, read as the program's drops and
// pastes read them, against offers that tell the truth and offers that do not:
// a count beyond the descriptors, sizes beyond the limits, no sizes at all.

#include "platform/windows/VirtualFileReading.h"

#include "tests/windows/VirtualFileOffer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla::testing {
namespace {

class VirtualFileReadingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }

    // What ReadVirtualFiles makes of `files` offered with `quirks`; `calls`
    // gets the GetData calls it made.
    std::vector<VirtualFile> read(std::vector<OfferedFile> files, OfferQuirks quirks,
                                  std::uint64_t largestFile, std::uint64_t largestTotal,
                                  std::vector<std::u16string>* calls = nullptr)
    {
        auto* offer = new VirtualFileOffer(
            std::move(files),
            [calls](std::u16string_view call) {
                if (calls != nullptr) {
                    calls->emplace_back(call);
                }
            },
            quirks);
        std::vector<VirtualFile> read = ReadVirtualFiles(*offer, largestFile, largestTotal);
        offer->Release();
        return read;
    }
};

const std::vector<OfferedFile> kThreeMessages{
    {L"ご注文 山田.eml", "Subject: 1\r\n\r\none", {}},
    {L"ご注文 佐藤.eml", std::string("Subject: 2\r\n\r\n\0two", 18), {}},
    {L"ご注文 中村.msg", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), {}},
};

// Each file in its order with its name and exact bytes, in memory or as a
// stream, and with or without sizes in the descriptor.
TEST_F(VirtualFileReadingTest, EveryFileComesWithItsNameAndBytes)
{
    const struct
    {
        const char* name;
        OfferQuirks quirks;
    } cases[] = {
        {"in memory", {}},
        {"as streams", {std::nullopt, std::nullopt, true, TYMED_ISTREAM}},
        {"as streams without sizes", {std::nullopt, std::nullopt, false, TYMED_ISTREAM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> calls;
        const std::vector<VirtualFile> files = read(kThreeMessages, c.quirks, 1024, 4096, &calls);
        ASSERT_EQ(files.size(), 3u);
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].name, FromWide(kThreeMessages[i].name)) << i;
            EXPECT_EQ(files[i].bytes, kThreeMessages[i].bytes) << i;
            EXPECT_FALSE(files[i].tooLarge) << i;
        }
        // Each file asked for by its own index.
        for (const char16_t* index : {u" lindex=0 ", u" lindex=1 ", u" lindex=2 "}) {
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [index](const std::u16string& call) {
                return call.starts_with(u"FileContents") && call.find(index) != std::u16string::npos;
            })) << std::string(index, index + 10);
        }
    }
}

// A count far beyond the descriptors the block holds gives the files there are.
TEST_F(VirtualFileReadingTest, CountBeyondTheBlockGivesOnlyTheFilesItHolds)
{
    OfferQuirks quirks;
    quirks.declaredCount = 0xFFFFFFFFu;
    const std::vector<VirtualFile> files = read(kThreeMessages, quirks, 1024, 4096);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].bytes, kThreeMessages[2].bytes);
}

// Files beyond one file's limit or past the limit of all together come
// marked too large, without bytes; a size that says too large is believed
// without asking for the bytes, and one that says less than the file holds
// takes that much.
TEST_F(VirtualFileReadingTest, FilesBeyondTheLimitsComeMarkedTooLarge)
{
    const std::string big(100, 'x');
    const std::vector<OfferedFile> offered{{L"a.eml", big, {}}, {L"b.eml", "small", {}}};
    {
        SCOPED_TRACE("a stream beyond the limit, without a size");
        const std::vector<VirtualFile> files =
            read(offered, {std::nullopt, std::nullopt, false, TYMED_ISTREAM}, 64, 4096);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_TRUE(files[0].tooLarge);
        EXPECT_TRUE(files[0].bytes.empty());
        EXPECT_EQ(files[1].bytes, "small");
    }
    {
        SCOPED_TRACE("a size beyond the limit");
        std::vector<std::u16string> calls;
        const std::vector<VirtualFile> files = read(offered, {}, 64, 4096, &calls);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_TRUE(files[0].tooLarge);
        EXPECT_EQ(files[1].bytes, "small");
        EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::u16string& call) {
            return call.starts_with(u"FileContents lindex=0 ");
        }));
    }
    {
        SCOPED_TRACE("past the limit of all files together");
        const std::vector<VirtualFile> files = read({{L"a.eml", std::string(40, 'a'), {}},
                                                     {L"b.eml", std::string(40, 'b'), {}},
                                                     {L"c.eml", std::string(40, 'c'), {}}},
                                                    {}, 64, 100);
        ASSERT_EQ(files.size(), 3u);
        EXPECT_FALSE(files[0].tooLarge);
        EXPECT_FALSE(files[1].tooLarge);
        EXPECT_TRUE(files[2].tooLarge);
        EXPECT_TRUE(files[2].bytes.empty());
    }
    {
        SCOPED_TRACE("a size smaller than the bytes");
        OfferQuirks quirks;
        quirks.declaredSize = 3;
        const std::vector<VirtualFile> files = read({{L"a.eml", "Subject", {}}}, quirks, 64, 4096);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].bytes, "Sub");
    }
}

} // namespace
} // namespace quilla::testing
