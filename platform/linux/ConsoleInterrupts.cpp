#include "platform/Console.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace quilla {

// The signals are blocked in every thread and read from a signalfd by a
// thread of their own, so nothing runs inside a signal handler: the
// callbacks may do what any thread does.
struct ConsoleInterrupts::Watch
{
    sigset_t signals{};
    sigset_t formerMask{};
    int signalFd = -1;
    int wakeFd = -1; // written once to end the watch
    std::thread thread;
};

namespace {

sigset_t InterruptSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&signals, signal);
        }
    }
    return signals;
}

// Ends the program as `signal` ends it when no one takes it: the parent sees
// the signal, as a shell shows it (130 for SIGINT).
[[noreturn]] void EndBy(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal); // not reached: the signal ends the program
}

// Reads interrupts until the watch ends.
void WatchSignals(int signalFd, int wakeFd, const std::function<void()>& interrupted,
                  const std::function<void()>& abandoned)
{
    bool once = false;
    for (;;) {
        std::array<pollfd, 2> ready = {pollfd{signalFd, POLLIN, 0}, pollfd{wakeFd, POLLIN, 0}};
        if (poll(ready.data(), ready.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (ready[1].revents != 0) {
            return;
        }
        signalfd_siginfo info = {};
        if (read(signalFd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
            continue;
        }
        if (!once) {
            once = true;
            interrupted();
            continue;
        }
        abandoned();
        EndBy(static_cast<int>(info.ssi_signo));
    }
}

} // namespace

ConsoleInterrupts::ConsoleInterrupts(std::function<void()> interrupted, std::function<void()> abandoned)
    : watch_(std::make_unique<Watch>())
{
    Watch& watch = *watch_;
    watch.signals = InterruptSignals();
    pthread_sigmask(SIG_BLOCK, &watch.signals, &watch.formerMask);
    watch.signalFd = signalfd(-1, &watch.signals, SFD_CLOEXEC);
    watch.wakeFd = eventfd(0, EFD_CLOEXEC);
    if (watch.signalFd < 0 || watch.wakeFd < 0) {
        // No watch: the interrupts keep their usual course.
        pthread_sigmask(SIG_SETMASK, &watch.formerMask, nullptr);
        return;
    }
    watch.thread =
        std::thread(WatchSignals, watch.signalFd, watch.wakeFd, std::move(interrupted), std::move(abandoned));
}

ConsoleInterrupts::~ConsoleInterrupts()
{
    Watch& watch = *watch_;
    if (watch.thread.joinable()) {
        const eventfd_t one = 1;
        eventfd_write(watch.wakeFd, one);
        watch.thread.join();
    }
    for (const int descriptor : {watch.signalFd, watch.wakeFd}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    // An interrupt that came after the watch ended takes its usual course now.
    pthread_sigmask(SIG_SETMASK, &watch.formerMask, nullptr);
}

} // namespace quilla
