// quilla-batch interrupted as a user interrupts it: a signal while it reads a
// big mbox. The program is held in the middle of its run by a pipe the test
// does not read (standard error with a line for each row, or standard output
// with the CSV), so the signal always comes while rows are still to go out:
// no timer decides anything, and the test's only deadline is a guard against
// a program that never writes.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/OrderMbox.h"
#include "tests/support/ScratchFolder.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quilla {
namespace {

namespace fs = std::filesystem;

const IconvAnsiCodec codec;

// Far more mails than fill a pipe with their lines or rows.
constexpr int kMails = 20000;
constexpr int kGuardMilliseconds = 120000;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where one of the program's streams goes: a pipe the test reads when it
// chooses, or a file in the scratch folder.
enum class Sink
{
    Pipe,
    File,
};

enum class Stream
{
    Out,
    Err,
};

struct Ending
{
    bool exited = false;
    int status = -1; // the exit status, or the signal that ended it
    std::string out;
    std::string err;
};

// quilla-batch with `arguments`, run in `folder` with no display.
class BatchProcess
{
public:
    BatchProcess(const fs::path& folder, std::vector<std::string> arguments, Sink out, Sink err)
        : folder_(folder), piped_{out == Sink::Pipe, err == Sink::Pipe}
    {
        std::string program = QUILLA_BATCH_EXECUTABLE;
        std::vector<char*> argv{program.data()};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::array<int, 2> outPipe = {-1, -1};
        std::array<int, 2> errPipe = {-1, -1};
        if ((out == Sink::Pipe && pipe2(outPipe.data(), O_CLOEXEC) != 0) ||
            (err == Sink::Pipe && pipe2(errPipe.data(), O_CLOEXEC) != 0)) {
            return;
        }
        const std::string outFile = (folder / "stdout").string();
        const std::string errFile = (folder / "stderr").string();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out == Sink::Pipe ? outPipe[1] : open(outFile.c_str(), O_WRONLY | O_CREAT, 0600),
                 STDOUT_FILENO);
            dup2(err == Sink::Pipe ? errPipe[1] : open(errFile.c_str(), O_WRONLY | O_CREAT, 0600),
                 STDERR_FILENO);
            // As a shell starts a program in the foreground: the interrupts
            // take their usual course, whatever the test's own.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
                std::signal(signal, SIG_DFL);
            }
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (chdir(folder.c_str()) == 0) {
                execv(argv[0], argv.data());
            }
            _exit(127);
        }
        for (const int writeEnd : {outPipe[1], errPipe[1]}) {
            if (writeEnd >= 0) {
                close(writeEnd);
            }
        }
        pipes_ = {outPipe[0], errPipe[0]};
    }

    ~BatchProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (const int descriptor : pipes_) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
    }

    BatchProcess(const BatchProcess&) = delete;
    BatchProcess& operator=(const BatchProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    // Reads the piped `stream` until it has held `text`. False when the
    // stream ended first, or nothing came for a long while.
    bool WaitFor(Stream stream, const std::string& text)
    {
        const auto at = static_cast<std::size_t>(stream);
        while (texts_[at].find(text) == std::string::npos) {
            if (!ReadMore({at})) {
                return false;
            }
        }
        return true;
    }

    // Waits until the program's main thread sleeps in a write to the piped
    // `stream` (/proc/<pid>/syscall: write, on descriptor 1 or 2): the test
    // does not read the pipe, so it stays there until the pipe is read.
    // False when it never comes to that.
    bool WaitUntilStuckWriting(Stream stream) const
    {
        const std::string writing = stream == Stream::Out ? "1 0x1 " : "1 0x2 ";
        const std::string syscall = "/proc/" + std::to_string(pid_) + "/syscall";
        for (int waited = 0; waited < kGuardMilliseconds; ++waited) {
            std::ifstream now(syscall);
            std::string line;
            if (std::getline(now, line) && line.starts_with(writing)) {
                return true;
            }
            usleep(1000);
        }
        return false;
    }

    // Sends `signal` and waits until the program has taken it: until it is
    // no longer pending (/proc/<pid>/status), which it is while every thread
    // blocks it and nothing has read it. False when it stays pending.
    bool Signal(int signal) const
    {
        if (kill(pid_, signal) != 0) {
            return false;
        }
        const std::string status = "/proc/" + std::to_string(pid_) + "/status";
        for (int waited = 0; waited < kGuardMilliseconds; ++waited) {
            if (!Pending(status, signal)) {
                return true;
            }
            usleep(1000);
        }
        return false;
    }

    // Reads the pipes to their ends, then waits for the program.
    Ending Finish()
    {
        while (ReadMore({0, 1})) {
        }
        int status = 0;
        const bool waited = waitpid(pid_, &status, 0) == pid_;
        return Ended(waited, status);
    }

    // Waits for the program to end with its pipes left unread, so that it
    // must end by itself wherever it stands. Looks every few milliseconds
    // until the guard's time.
    Ending WaitUnread()
    {
        int status = 0;
        for (int waited = 0; waited < kGuardMilliseconds; waited += 10) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                return Ended(true, status);
            }
            usleep(10000);
        }
        return Ended(false, status);
    }

private:
    // Whether `signal` waits for the process, by the masks of signals pending for the
    // process as a whole (ShdPnd) and for its first thread (SigPnd).
    static bool Pending(const std::string& statusFile, int signal)
    {
        std::ifstream status(statusFile);
        std::string line;
        const unsigned long long bit = 1ULL << (signal - 1);
        while (std::getline(status, line)) {
            if ((line.starts_with("ShdPnd:") || line.starts_with("SigPnd:")) &&
                (std::stoull(line.substr(7), nullptr, 16) & bit) != 0) {
                return true;
            }
        }
        return false;
    }

    Ending Ended(bool waited, int status)
    {
        Ending ending;
        if (waited) {
            ending.exited = WIFEXITED(status);
            ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
            pid_ = -1;
        }
        ending.out = piped_[0] ? texts_[0] : FileText(folder_ / "stdout");
        ending.err = piped_[1] ? texts_[1] : FileText(folder_ / "stderr");
        return ending;
    }

    // One read of whichever of the open pipes `which` has bytes first; a pipe
    // at its end is closed. False when none is open, or after the guard's time.
    bool ReadMore(std::initializer_list<std::size_t> which)
    {
        std::vector<pollfd> ready;
        for (const std::size_t at : which) {
            if (pipes_[at] >= 0) {
                ready.push_back(pollfd{pipes_[at], POLLIN, 0});
            }
        }
        if (ready.empty() || poll(ready.data(), ready.size(), kGuardMilliseconds) <= 0) {
            return false;
        }
        for (const pollfd& one : ready) {
            if (one.revents == 0) {
                continue;
            }
            const std::size_t at = one.fd == pipes_[0] ? 0 : 1;
            std::array<char, 4096> piece{};
            const ssize_t got = read(one.fd, piece.data(), piece.size());
            if (got <= 0) {
                close(pipes_[at]);
                pipes_[at] = -1;
                return ReadMore(which);
            }
            texts_[at].append(piece.data(), static_cast<std::size_t>(got));
            return true;
        }
        return false;
    }

    fs::path folder_;
    std::array<bool, 2> piped_; // standard output and error
    pid_t pid_ = -1;
    std::array<int, 2> pipes_ = {-1, -1};
    std::array<std::string, 2> texts_;
};

// The number in the message's "(mails read: N)", or -1.
int MailsRead(const std::string& err)
{
    const std::string label = "(mails read: ";
    const std::size_t at = err.rfind(label);
    return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + label.size());
}

// The end of a long standard error, for a failure's message.
std::string Tail(const std::string& text)
{
    return text.substr(text.size() - std::min<std::size_t>(text.size(), 500));
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A scratch folder with an mbox of many orders and a pattern whose first
// line none of them has: every row is 要確認, goes to the CSV and has its line
// on standard error.
class BatchInterruptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::u16string pattern =
            u"ご注文ありがとうございます。\r\nお名前：<--氏名１--> 様\r\n郵便番号：<--郵便番号-->\r\n";
        ASSERT_TRUE(WriteLineFile(folder_ / "zetra.sys", pattern, codec).ok);
        ASSERT_TRUE(testing::WriteOrderMbox(folder_ / "orders.mbox", kMails));
    }

    testing::ScratchFolder folder_;
};

TEST_F(BatchInterruptTest, AnInterruptLeavesNoCsvFileAndSaysHowManyMailsWereRead)
{
    const std::optional<std::string> targets[] = {std::nullopt, "the user's own\r\n"};
    for (const std::optional<std::string>& before : targets) {
        const fs::path target = folder_ / "out.csv";
        fs::remove(target);
        std::vector<std::string> arguments = {"--pattern", "zetra.sys", "--output", "out.csv", "orders.mbox"};
        if (before) {
            std::ofstream(target, std::ios::binary) << *before;
            arguments.insert(arguments.begin(), "--force");
        }
        BatchProcess batch(folder_.path(), arguments, Sink::File, Sink::Pipe);
        ASSERT_TRUE(batch.Started());
        // The first row's line: the rows are going out, into the file beside the target.
        ASSERT_TRUE(batch.WaitFor(Stream::Err, "orders.mbox#1: "));
        EXPECT_TRUE(fs::exists(folder_ / "out.csv.new"));
        // Taken before the pipe is read on: the program cannot have ended by then.
        ASSERT_TRUE(batch.Signal(SIGINT));
        const Ending ending = batch.Finish();

        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.status, 130) << Tail(ending.err);
        EXPECT_FALSE(fs::exists(folder_ / "out.csv.new"));
        if (before) {
            EXPECT_EQ(FileText(target), *before);
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
        // As many mails as had their lines before it.
        const int read = MailsRead(ending.err);
        EXPECT_GT(read, 0);
        EXPECT_LT(read, kMails);
        EXPECT_EQ(Count(ending.err, "orders.mbox#"), static_cast<std::size_t>(read));
        EXPECT_TRUE(ending.err.ends_with(
            "quilla-batch: 中断しました。CSV は書いていません（読んだメール " + std::to_string(read) +
            "通） / interrupted; nothing was written (mails read: " + std::to_string(read) + ")\n"))
            << Tail(ending.err);
    }
}

TEST_F(BatchInterruptTest, StandardOutputKeepsTheWholeRowsWrittenBeforeTheInterrupt)
{
    BatchProcess batch(folder_.path(), {"--pattern", "zetra.sys", "orders.mbox"}, Sink::Pipe, Sink::File);
    ASSERT_TRUE(batch.Started());
    ASSERT_TRUE(batch.WaitFor(Stream::Out, "\r\n"));
    ASSERT_TRUE(batch.Signal(SIGINT));
    const Ending ending = batch.Finish();

    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 130);
    const int read = MailsRead(ending.err);
    EXPECT_GT(read, 0);
    EXPECT_LT(read, kMails);
    // The header, then a whole row for each mail read, and nothing after.
    EXPECT_TRUE(ending.out.ends_with("\r\n"));
    EXPECT_EQ(Count(ending.out, "\r\n"), static_cast<std::size_t>(read) + 1);
    EXPECT_NE(
        ending.err.find("quilla-batch: 中断しました。そこまでの行は標準出力に書きました（読んだメール " +
                        std::to_string(read) +
                        "通） / interrupted; the rows up to there went to standard "
                        "output (mails read: " +
                        std::to_string(read) + ")\n"),
        std::string::npos)
        << Tail(ending.err);
}

TEST_F(BatchInterruptTest, ASecondSignalWhileItStopsEndsItAtOnceAndStillLeavesNoFile)
{
    const std::string before = "the user's own\r\n";
    std::ofstream(folder_ / "out.csv", std::ios::binary) << before;
    BatchProcess batch(folder_.path(),
                       {"--force", "--pattern", "zetra.sys", "--output", "out.csv", "orders.mbox"},
                       Sink::File, Sink::Pipe);
    ASSERT_TRUE(batch.Started());
    ASSERT_TRUE(batch.WaitFor(Stream::Err, "orders.mbox#1: "));
    ASSERT_TRUE(fs::exists(folder_ / "out.csv.new"));
    // Standard error, full and unread, holds the program where it writes a
    // row's line: the first signal cannot end the run, the second must.
    ASSERT_TRUE(batch.WaitUntilStuckWriting(Stream::Err));
    ASSERT_TRUE(batch.Signal(SIGINT));
    batch.Signal(SIGTERM);
    const Ending ending = batch.WaitUnread();

    EXPECT_FALSE(ending.exited);
    EXPECT_EQ(ending.status, SIGTERM);
    EXPECT_FALSE(fs::exists(folder_ / "out.csv.new"));
    EXPECT_EQ(FileText(folder_ / "out.csv"), before);
}

} // namespace
} // namespace quilla
