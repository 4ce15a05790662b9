// quilla_windows_interrupted_peer FOLDER: a console program that takes the
// user's interrupts (ConsoleInterrupts) and is interrupted twice, as by Ctrl-C
// pressed twice in its console. Started in a console of its own
// (CREATE_NEW_CONSOLE), the only one its Ctrl-C reaches. In FOLDER it leaves
// "went-on" when the first interrupt called `interrupted` alone and the
// program went on, and "abandoned" when the second called `abandoned`; that
// one then ends it through the system's own handler. Exit code 1: it could
// not interrupt itself, or an interrupt did not do what it should.

#include "platform/Console.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <shellapi.h>

namespace {

constexpr int kFailed = 1;
constexpr DWORD kPatienceMs = 60000;

} // namespace

int main()
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr || count != 2) {
        return kFailed;
    }
    const std::filesystem::path folder(words[1]);
    LocalFree(words);

    HANDLE interrupted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const quilla::ConsoleInterrupts interrupts(
        [interrupted] { SetEvent(interrupted); },
        [&folder] { std::ofstream(folder / "abandoned") << "abandoned"; });
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) ||
        WaitForSingleObject(interrupted, kPatienceMs) != WAIT_OBJECT_0 ||
        std::filesystem::exists(folder / "abandoned")) {
        return kFailed;
    }
    std::ofstream(folder / "went-on") << "went on";
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        return kFailed;
    }
    Sleep(kPatienceMs);
    return kFailed; // the second interrupt did not end it
}
