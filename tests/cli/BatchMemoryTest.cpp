// quilla-batch's memory does not grow with the batch: its rows go to the CSV
// as they arrive, and only what tells later duplicates from them is kept. The
// program runs on an mbox and on one four times its size; each run's peak
// resident memory comes from the system (wait4), and the two are compared as
// a ratio, never against a fixed figure.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quilla {
namespace {

const IconvAnsiCodec codec;

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An mbox of `count` copies of the fixture order, each a mail of its own (a
// Message-ID of its own), as a day's orders are.
void WriteOrders(const std::string& path, int count)
{
    std::string order = FileText(QUILLA_CLI_FIXTURES "/orders/01-iso2022jp.eml");
    const std::string id = "<order-1001@shop.minamo.example>";
    const std::size_t at = order.find(id);
    ASSERT_NE(at, std::string::npos);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        std::string mail = order;
        mail.replace(at, id.size(), "<order-" + std::to_string(i) + "@shop.minamo.example>");
        out << "From taro@example.com Mon Jun 10 09:15:00 2024\n" << mail << "\n";
    }
}

struct PeakRun
{
    int status = -1;
    long peakKiB = 0;
};

// Runs quilla-batch with `arguments` in `folder`, standard error dropped.
PeakRun RunMeasured(const std::string& folder, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string program = QUILLA_BATCH_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        if (chdir(folder.c_str()) == 0) {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    PeakRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
        run.peakKiB = usage.ru_maxrss;
    }
    return run;
}

TEST(BatchMemoryTest, FourTimesTheMailsTakeNoMoreMemory)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string folder = scratch.path().toStdString();
    std::ifstream sample(QUILLA_SAMPLE_PATTERN, std::ios::binary);
    std::stringstream text;
    text << sample.rdbuf();
    std::u16string lines;
    for (const QString& line : QString::fromStdString(text.str()).split('\n')) {
        if (!line.isEmpty()) {
            lines += line.toStdU16String() + u"\r\n";
        }
    }
    ASSERT_TRUE(WriteLineFile(folder + "/zetra.sys", lines, codec).ok);

    constexpr int kFew = 2000;
    constexpr int kMany = 4 * kFew;
    WriteOrders(folder + "/few.mbox", kFew);
    WriteOrders(folder + "/many.mbox", kMany);
    const PeakRun few = RunMeasured(
        folder, {"--pattern", "zetra.sys", "--status-columns", "--output", "few.csv", "few.mbox"});
    const PeakRun many = RunMeasured(
        folder, {"--pattern", "zetra.sys", "--status-columns", "--output", "many.csv", "many.mbox"});

    ASSERT_EQ(few.status, 0);
    ASSERT_EQ(many.status, 0);
    const std::string csv = FileText(folder + "/many.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), kMany + 1);
    // Rows kept until the end took some KiB each: 6,000 more rows would add
    // tens of MiB to the peak.
    ASSERT_GT(few.peakKiB, 0);
    EXPECT_LT(static_cast<double>(many.peakKiB), 1.15 * static_cast<double>(few.peakKiB))
        << "peak KiB: " << few.peakKiB << " for " << kFew << " mails, " << many.peakKiB << " for " << kMany;
}

} // namespace
} // namespace quilla
