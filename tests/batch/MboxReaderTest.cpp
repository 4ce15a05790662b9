/*
 * Checks MboxReader, which reads an mbox stream one mail per Next call, numbering the mails and
 * counting the bytes read, and CountMboxMails, which counts the mails of a file held whole by the
 * same rules. Mails split only at separator lines at the file's start or after an empty line, one
 * level of mboxrd quoting is undone, and chunk boundaries must not change the result. Stream
 * buffers that make bytes on demand let a gigabyte file, oversized mails and a stop request be
 * tested without holding the data.
 */
#include "batch/MboxReader.h"

#include "core/MboxSeparator.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stop_token>
#include <streambuf>
#include <string>
#include <vector>

namespace quilla {
namespace {

// Also checks that numberInFile counts from 1 without gaps and that BytesRead ends equal to the
// input's size, so every split case tests both.
std::vector<std::string> MailsOf(const std::string& file)
{
    std::istringstream in(file);
    MboxReader reader(in);
    std::vector<std::string> mails;
    MboxMail mail;
    while (reader.Next(mail)) {
        EXPECT_EQ(mail.numberInFile, mails.size() + 1);
        mails.push_back(mail.bytes);
    }
    EXPECT_EQ(reader.BytesRead(), file.size());
    return mails;
}

// The separator line with its sender padded to the longest a separator may
// be, and `more` bytes longer.
std::string Lengthened(const std::string& separator, std::size_t more)
{
    // The result is 5 + padding + (size - 5) = kLongestSeparatorLine + 1 + more bytes, so without
    // its line end the line is exactly the longest allowed when more is 0.
    const std::size_t padding = kLongestSeparatorLine - (separator.size() - 1) + more;
    return "From " + std::string(padding, 'a') + separator.substr(5);
}

struct SplitCase
{
    const char* what;
    std::string file;
    std::vector<std::string> mails;
};

TEST(MboxReaderTest, SplitsAtSeparatorLinesOnly)
{
    const std::string sep = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";
    const std::string sepCrLf = "From - Tue Feb 27 09:15:00 2024\r\n";
    // The empty line before a separator belongs to no mail, so "one\n\n" gives "one\n"; a
    // separator at the very end gives an empty last mail; the longest separator splits, while one
    // a byte longer stays in the body.
    const SplitCase cases[] = {
        {"empty file: no mail", "", {}},
        {"only empty lines: no mail", "\n\r\n\n", {}},
        {"no separator: one mail", "Subject: a\n\nbody\n", {"Subject: a\n\nbody\n"}},
        {"two mails",
         sep + "Subject: a\n\none\n\n" + sep + "Subject: b\n\ntwo\n\n",
         {"Subject: a\n\none\n", "Subject: b\n\ntwo\n"}},
        {"CR LF",
         sepCrLf + "Subject: a\r\n\r\none\r\n\r\n" + sepCrLf + "Subject: b\r\n\r\ntwo\r\n",
         {"Subject: a\r\n\r\none\r\n", "Subject: b\r\n\r\ntwo\r\n"}},
        {"unescaped From line in a body stays",
         sep + "Subject: a\n\nWe met.\n\nFrom here we went on Monday.\n\n" + sep + "Subject: b\n\n",
         {"Subject: a\n\nWe met.\n\nFrom here we went on Monday.\n", "Subject: b\n"}},
        {"separator not after an empty line stays",
         sep + "Subject: a\n\nquoted:\n" + sep + "end\n",
         {"Subject: a\n\nquoted:\n" + sep + "end\n"}},
        {"mboxrd quoting undone one level",
         sep + "Subject: a\n\n>From me\n>>From you\n>>>From them\n> From not\n>Fromage\n",
         {"Subject: a\n\nFrom me\n>From you\n>>From them\n> From not\n>Fromage\n"}},
        {"quoted separator is a body line", sep + "Subject: a\n\n>" + sep, {"Subject: a\n\n" + sep}},
        {"cut short in the middle of a line",
         sep + "Subject: a\n\none\n\n" + sep + "Subject: b\n\ntw",
         {"Subject: a\n\none\n", "Subject: b\n\ntw"}},
        {"cut short right after a separator",
         sep + "Subject: a\n\none\n\n" + sep,
         {"Subject: a\n\none\n", ""}},
        {"separator of the longest length, and one byte longer",
         Lengthened(sep, 0) + "one\n\n" + Lengthened(sep, 1) + "\n",
         {"one\n\n" + Lengthened(sep, 1)}},
        {"text before the first separator", "stray\n\n" + sep + "Subject: a\n", {"stray\n", "Subject: a\n"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(MailsOf(c.file), c.mails) << c.what;
        // A file held whole is counted by the same rules.
        EXPECT_EQ(CountMboxMails(c.file), c.mails.size()) << c.what;
    }
}

TEST(MboxReaderTest, LinesAcrossChunksAndLongLinesSplitTheSame)
{
    // Separators and quoted lines on every side of the 1 MiB chunk boundary,
    // and a line of 3 MiB without a line end in between.
    const std::string sep = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";
    std::string file;
    std::vector<std::string> expected;
    // filler runs from 200 below 1 MiB to 10 above in steps of 23, so the long 'b' lines end at
    // many offsets around the chunk boundary, and filler % 997 varies the short bodies too.
    for (std::size_t filler = (1 << 20) - 200; filler < (1 << 20) + 10; filler += 23) {
        const std::string body = "Subject: x\n\n" + std::string(filler % 997, 'a') + "\n>From q\n";
        file += sep + body + "\n";
        expected.push_back("Subject: x\n\n" + std::string(filler % 997, 'a') + "\nFrom q\n");
        file += sep + "Subject: long\n\n" + std::string(filler, 'b') + "\n\n";
        expected.push_back("Subject: long\n\n" + std::string(filler, 'b') + "\n");
    }
    // The last mail never ends its line: 3 MiB plus six bytes, quoted once, so the quote must be
    // undone on a line that spans several chunks and never ends.
    const std::string longLine = ">From " + std::string(3 << 20, 'c');
    file += sep + longLine;
    expected.push_back(longLine.substr(1));
    EXPECT_EQ(MailsOf(file), expected);
}

// Bytes made on demand, never held whole: `mails` copies of one mail, each
// after its separator line, and a call when a given number of bytes has been
// served.
class GeneratedMbox : public std::streambuf
{
public:
    GeneratedMbox(std::string mail, std::uint64_t mails, std::uint64_t callAt = 0,
                  std::function<void()> call = {})
        : unit_("From shop@example.jp Tue Feb 27 09:15:00 2024\n" + std::move(mail) + "\n"), left_(mails),
          callAt_(callAt), call_(std::move(call))
    {
    }
    std::uint64_t Served() const { return served_; }

protected:
    // Serves the whole unit_ again on each call; call_ fires on the unit whose bytes reach
    // callAt_, before served_ grows, so with callAt 0 it never fires.
    int_type underflow() override
    {
        if (left_ == 0) {
            return traits_type::eof();
        }
        --left_;
        if (call_ && served_ < callAt_ && served_ + unit_.size() >= callAt_) {
            call_();
        }
        served_ += unit_.size();
        setg(unit_.data(), unit_.data(), unit_.data() + unit_.size());
        return traits_type::to_int_type(unit_[0]);
    }

private:
    std::string unit_;
    std::uint64_t left_;
    std::uint64_t served_ = 0;
    std::uint64_t callAt_;
    std::function<void()> call_;
};

// The process's peak resident memory in KiB since the last ResetPeakMemory,
// as Linux counts it (VmHWM).
long PeakMemoryKiB()
{
    // Gives VmHWM in KiB, or -1 if the line is missing; stol skips the spaces after the colon and
    // stops at " kB".
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryMeaningful = false; // AddressSanitizer's own bookkeeping would swamp it
#else
constexpr bool kPeakMemoryMeaningful = true;
#endif

void ResetPeakMemory()
{
    // Writing 5 to clear_refs resets the peak resident size that Linux reports as VmHWM.
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST(MboxReaderTest, GigabyteFileTakesLittleMemory)
{
    ResetPeakMemory(); // the tests before held mails of 60 MB
    // 3 KB mails, as a shop's order mails are, up to a bit over 1 GB.
    const std::string mail = "Subject: order\n\n" + std::string(3000, 'x') + "\n";
    // 2^30 / 3000 = 357913, plus one; each unit is 46 + 3017 + 1 = 3064 bytes, so the 357914 units
    // come to about 1.1 GB, just over 2^30.
    constexpr std::uint64_t kMails = (std::uint64_t{1} << 30) / 3000 + 1;
    GeneratedMbox bytes(mail, kMails);
    std::istream in(&bytes);
    MboxReader reader(in);
    MboxMail one;
    std::uint64_t count = 0;
    bool allWhole = true;
    while (reader.Next(one)) {
        ++count;
        allWhole = allWhole && one.bytes == mail;
    }
    EXPECT_EQ(count, kMails);
    EXPECT_TRUE(allWhole);
    EXPECT_GE(reader.BytesRead(), std::uint64_t{1} << 30);
    if (kPeakMemoryMeaningful) {
        const long peak = PeakMemoryKiB();
        ASSERT_GT(peak, 0);
        // 150 MiB is far below the gigabyte served, so the reader must hold neither the file nor
        // the mails already read.
        EXPECT_LT(peak, 150 * 1024) << "peak resident KiB";
    }
}

TEST(MboxReaderTest, MailBeyondTheLargestIsCountedNotHeld)
{
    const std::string mail = "Subject: big\n\n" + std::string(5000, 'x') + "\n";
    GeneratedMbox bytes(mail, 3);
    std::istream in(&bytes);
    // An empty second argument and a largest mail of 4096 bytes: each 5015-byte mail comes back
    // tooLarge with empty bytes, yet still numbered, and reading goes on past it.
    MboxReader reader(in, {}, 4096);
    std::vector<MboxMail> mails;
    MboxMail one;
    while (reader.Next(one)) {
        mails.push_back(one);
    }
    ASSERT_EQ(mails.size(), 3u);
    for (const MboxMail& m : mails) {
        EXPECT_TRUE(m.tooLarge);
        EXPECT_TRUE(m.bytes.empty());
    }
    EXPECT_EQ(mails[2].numberInFile, 3u);
}

TEST(MboxReaderTest, MailOfSixtyMegabytesStaysWhole)
{
    const testing::ScratchFolder folder;
    const std::string sep = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";
    std::string big = "Subject: attachment\n\n";
    // Grows in 103-byte steps (77 and 26) to at least 60 MiB, testing that a large mail is neither
    // split nor marked tooLarge.
    while (big.size() < (60u << 20)) {
        big += std::string(76, 'Q') + "\n";
        big += "From a line in the middle\n"; // never after an empty line
    }
    testing::WriteBytes(folder / "Inbox",
                        sep + "Subject: a\n\nsmall\n\n" + sep + big + "\n" + sep + "Subject: c\n\n");
    std::ifstream in(folder / "Inbox", std::ios::binary);
    MboxReader reader(in);
    MboxMail one;
    ASSERT_TRUE(reader.Next(one));
    EXPECT_EQ(one.bytes, "Subject: a\n\nsmall\n");
    ASSERT_TRUE(reader.Next(one));
    EXPECT_FALSE(one.tooLarge);
    EXPECT_EQ(one.numberInFile, 2u);
    EXPECT_TRUE(one.bytes == big) << "sizes " << one.bytes.size() << " and " << big.size();
    ASSERT_TRUE(reader.Next(one));
    EXPECT_EQ(one.bytes, "Subject: c\n");
    EXPECT_FALSE(reader.Next(one));
}

TEST(MboxReaderTest, StopEndsReadingWithinAChunkInsideABigMail)
{
    // One mail of 64 MiB served in lines of 64 KiB; the stop comes after 8 MiB.
    std::stop_source stop;
    struct Pieces : std::streambuf
    {
        std::string head = "From shop@example.jp Tue Feb 27 09:15:00 2024\nSubject: big\n\n";
        std::string body;
        std::size_t left = 1024;
        std::uint64_t served = 0;
        std::stop_source* stop = nullptr;
        int_type underflow() override
        {
            if (!head.empty()) {
                // The first call swaps the header into body and leaves head empty, so later calls
                // refill body with lines; the stop is requested from inside underflow, while the
                // reader is filling a chunk.
                body.swap(head);
            } else if (left-- == 0) {
                return traits_type::eof();
            } else {
                body.assign(64 << 10, 'z');
                body.back() = '\n';
            }
            served += body.size();
            if (served >= (8u << 20)) {
                stop->request_stop();
            }
            setg(body.data(), body.data(), body.data() + body.size());
            return traits_type::to_int_type(body[0]);
        }
    } pieces;
    pieces.stop = &stop;
    std::istream in(&pieces);
    MboxReader reader(in, stop.get_token());
    MboxMail one;
    // A stop ends Next with false and yields no mail, and ReadFailed stays false: a stop is not a
    // read error.
    EXPECT_FALSE(reader.Next(one));
    EXPECT_TRUE(reader.Stopped());
    EXPECT_FALSE(reader.ReadFailed());
    // Read on to the end of the chunk the stop came in, not further.
    EXPECT_LE(reader.BytesRead(), (8u << 20) + (1u << 20) + (64u << 10));
    // The bound on BytesRead allows 8 MiB, one 1 MiB chunk and one 64 KiB line; served staying
    // under 16 MiB shows that reading ended long before the 64 MiB mail did.
    EXPECT_LT(pieces.served, 16u << 20);
}

} // namespace
} // namespace quilla
