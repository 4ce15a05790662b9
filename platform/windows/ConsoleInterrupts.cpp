#include "platform/Console.h"

#include <windows.h>

#include <mutex>

namespace quilla {

// The system calls the handler on a thread it makes for each event, so the
// callbacks may do what any thread does.
struct ConsoleInterrupts::Watch
{
    std::function<void()> interrupted;
    std::function<void()> abandoned;
    bool once = false;
};

namespace {

std::mutex watchMutex;
ConsoleInterrupts::Watch* watching = nullptr; // under watchMutex

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    {
        const std::lock_guard lock(watchMutex);
        if (watching == nullptr) {
            return FALSE;
        }
        if (watching->once) {
            watching->abandoned();
            return FALSE; // the system's own handler ends the program
        }
        watching->once = true;
        watching->interrupted();
    }
    if (event == CTRL_CLOSE_EVENT) {
        // The system ends the program as soon as this returns, and at the
        // latest some seconds after the window closed: wait for the program
        // to end on its own before that.
        Sleep(INFINITE);
    }
    return TRUE;
}

} // namespace

ConsoleInterrupts::ConsoleInterrupts(std::function<void()> interrupted, std::function<void()> abandoned)
    : watch_(std::make_unique<Watch>())
{
    watch_->interrupted = std::move(interrupted);
    watch_->abandoned = std::move(abandoned);
    const std::lock_guard lock(watchMutex);
    watching = watch_.get();
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

ConsoleInterrupts::~ConsoleInterrupts()
{
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    const std::lock_guard lock(watchMutex);
    watching = nullptr;
}

} // namespace quilla
