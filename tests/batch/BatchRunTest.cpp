/*
 * Tests RunBatch, which splits the mails of the sources from ListMailSources, passes each to a
 * reading function on worker threads and hands the rows to a sink on the calling thread in the
 * mails' order. WriteMbox builds mailboxes whose subjects number the mails, and SlowReading's
 * random pauses make the workers finish out of order. With these, the tests check row order and
 * numbering, cancellation through a stop token, the pace and final values of progress reports, a
 * reading that throws, and an empty mailbox.
 */
#include "batch/BatchRun.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quilla {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::WriteBytes;

// SlowReading expects a mail's bytes to begin at its Subject line, so the split must leave this
// separator line out of each mail.
const std::string kSeparator = "From shop@example.jp Tue Feb 27 09:15:00 2024\n";

// An mbox of `count` mails whose subjects are their numbers.
void WriteMbox(const fs::path& path, int count, const std::string& extraBody = {})
{
    std::string file;
    for (int i = 1; i <= count; ++i) {
        file += kSeparator + "Subject: " + std::to_string(i) + "\n\n" + extraBody + "\n";
    }
    WriteBytes(path, file);
}

// The reading a row gets: the mail's subject as the row's reason, after a
// pause of a random length, so that the workers finish out of order.
BatchRow SlowReading(const BatchMail& mail)
{
    // Each worker thread gets its own generator, seeded from its thread id, so no locking is
    // needed. The pause is 0 to 1999 microseconds.
    thread_local std::minstd_rand random(std::hash<std::thread::id>()(std::this_thread::get_id()));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    BatchRow row;
    const std::size_t end = mail.bytes.find('\n');
    // "Subject: " is 9 characters, so the rest of the first line is the mail's number. Its ASCII
    // digits are widened one by one to char16_t.
    for (const char c : mail.bytes.substr(9, end - 9)) {
        row.reason.push_back(static_cast<char16_t>(c));
    }
    return row;
}

TEST(BatchRunTest, RowsComeInTheMailsOrderFromSeveralThreads)
{
    const ScratchFolder folder;
    WriteMbox(folder / "a", 300);
    WriteMbox(folder / "b", 200);
    const std::vector<BatchSource> sources = ListMailSources({folder / "a", folder / "b"});
    // The same expectations are held for each worker count, so the row order must not depend on
    // how many threads read.
    for (const unsigned workers : {1u, 2u, 5u}) {
        std::vector<BatchRow> rows;
        const std::thread::id caller = std::this_thread::get_id();
        bool allOnCaller = true;
        const BatchEnd end = RunBatch(
            sources, SlowReading,
            [&](BatchRow&& row) {
                // This stays true only if every call to the sink runs on the thread that called
                // RunBatch.
                allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
                rows.push_back(std::move(row));
            },
            {}, {}, workers);
        EXPECT_EQ(end, BatchEnd::Finished);
        EXPECT_TRUE(allOnCaller);
        ASSERT_EQ(rows.size(), 500u) << workers << " workers";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // For example, i = 299 is mail 300 of a, and i = 300 gives 300 − 299 = 1, the first
            // mail of b. position counts across all sources from 0, while numberInFile restarts at
            // 1 in each file.
            const std::size_t inFile = i < 300 ? i + 1 : i - 299;
            EXPECT_EQ(rows[i].position, i);
            EXPECT_EQ(rows[i].source.file, folder / (i < 300 ? "a" : "b"));
            EXPECT_EQ(rows[i].source.numberInFile, inFile);
            EXPECT_EQ(
                rows[i].reason, std::u16string(u"") +
                                    [&] {
                                        std::u16string number;
                                        for (const char c : std::to_string(inFile)) {
                                            number.push_back(static_cast<char16_t>(c));
                                        }
                                        return number;
                                    }())
                << i;
        }
    }
}

TEST(BatchRunTest, CancelKeepsTheRowsDeliveredAndDeliversNoMore)
{
    const ScratchFolder folder;
    WriteMbox(folder / "Inbox", 1000);
    const std::vector<BatchSource> sources = ListMailSources({folder / "Inbox"});
    std::stop_source stop;
    std::vector<std::size_t> positions;
    const BatchEnd end = RunBatch(
        sources, SlowReading,
        [&](BatchRow&& row) {
            positions.push_back(row.position);
            // The stop is requested inside the sink on the 40th row. Other readings may still be
            // running, but none of their rows may reach the sink afterwards.
            if (positions.size() == 40) {
                stop.request_stop();
            }
        },
        {}, stop.get_token(), 2);
    EXPECT_EQ(end, BatchEnd::Cancelled);
    ASSERT_EQ(positions.size(), 40u);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i], i);
    }
}

TEST(BatchRunTest, CancelInsideABigMailEndsTheRun)
{
    // A small mail, then one of 60 MB: the stop comes with the first row,
    // while the big one is being split.
    const ScratchFolder folder;
    std::string big;
    // 60u << 20 is 62,914,560 bytes, built from lines of 76 'Q' characters and a newline.
    while (big.size() < (60u << 20)) {
        big += std::string(76, 'Q') + "\n";
    }
    WriteBytes(folder / "Inbox", kSeparator + "Subject: 1\n\nsmall\n\n" + kSeparator + "Subject: 2\n\n" +
                                     big + "\n" + kSeparator + "Subject: 3\n\nsmall\n");
    std::stop_source stop;
    std::vector<std::size_t> positions;
    BatchProgress last;
    const BatchEnd end = RunBatch(
        ListMailSources({folder / "Inbox"}), SlowReading,
        [&](BatchRow&& row) {
            positions.push_back(row.position);
            stop.request_stop();
        },
        [&](const BatchProgress& progress) { last = progress; }, stop.get_token(), 2);
    EXPECT_EQ(end, BatchEnd::Cancelled);
    EXPECT_EQ(positions, std::vector<std::size_t>{0});
    // Only the small mail was done, yet bytesTotal already covers the whole file, so the total is
    // known before the big mail is split.
    EXPECT_EQ(last.mailsDone, 1u);
    EXPECT_EQ(last.bytesTotal, fs::file_size(folder / "Inbox"));
}

TEST(BatchRunTest, ProgressComesSeldomAndLastWithEverything)
{
    const ScratchFolder folder;
    WriteMbox(folder / "Inbox", 400, std::string(2000, 'x') + "\n");
    const std::vector<BatchSource> sources = ListMailSources({folder / "Inbox"});
    std::vector<BatchProgress> reports;
    std::vector<std::chrono::steady_clock::time_point> times;
    const BatchEnd end = RunBatch(
        sources, SlowReading, [](BatchRow&&) {},
        [&](const BatchProgress& progress) {
            reports.push_back(progress);
            times.push_back(std::chrono::steady_clock::now());
        },
        {}, 2);
    EXPECT_EQ(end, BatchEnd::Finished);
    ASSERT_GE(reports.size(), 2u) << "400 mails of about 2 ms each on two threads take far over 100 ms";
    // The gap before the final report is not checked, since that report is sent at the end
    // whatever time has passed; 95 ms leaves some slack under the 100 ms pace.
    for (std::size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(95));
        EXPECT_GE(reports[i].mailsDone, reports[i - 1].mailsDone);
        EXPECT_GE(reports[i].bytesRead, reports[i - 1].bytesRead);
    }
    // The final report must carry every mail and every byte of the file.
    EXPECT_EQ(reports.back().mailsDone, 400u);
    EXPECT_EQ(reports.back().bytesRead, fs::file_size(folder / "Inbox"));
    EXPECT_EQ(reports.back().bytesTotal, fs::file_size(folder / "Inbox"));
}

TEST(BatchRunTest, FailureOfAReadingStopsTheRunAndIsThrown)
{
    const ScratchFolder folder;
    WriteMbox(folder / "Inbox", 200);
    std::size_t delivered = 0;
    EXPECT_THROW(RunBatch(
                     ListMailSources({folder / "Inbox"}),
                     [](const BatchMail& mail) -> BatchRow {
                         // Rows are delivered in position order, so at most the 50 rows at
                         // positions 0 to 49 can reach the sink before the exception leaves
                         // RunBatch.
                         if (mail.position == 50) {
                             throw std::runtime_error("cannot read");
                         }
                         return {};
                     },
                     [&](BatchRow&&) { ++delivered; }, {}, {}, 2),
                 std::runtime_error);
    EXPECT_LE(delivered, 50u);
}

TEST(BatchRunTest, NoSourcesIsAnEmptyFinishedBatch)
{
    const ScratchFolder folder;
    // An empty file yields no mails; the run ends as Finished with no rows, using RunBatch's
    // default worker count.
    WriteBytes(folder / "Trash", "");
    std::size_t delivered = 0;
    EXPECT_EQ(
        RunBatch(ListMailSources({folder / "Trash"}), SlowReading, [&](BatchRow&&) { ++delivered; }, {}, {}),
        BatchEnd::Finished);
    EXPECT_EQ(delivered, 0u);
}

} // namespace
} // namespace quilla
