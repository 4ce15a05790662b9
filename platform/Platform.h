#pragma once

#include "core/AnsiCodec.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quilla {

// A folder's path as the system reports it. On Linux a path is bytes, and
// bytes that are not UTF-8 have no place in the program's text: such a path is
// not usable, and `path` shows it for the user to read only, each of those
// bytes as U+FFFD.
struct FolderPath
{
    std::u16string path;
    bool usable = true;
};

// The native handle of a top-level window as it is now (QWindow::winId() of
// the widget's window handle on every system: an HWND on Windows, an X11
// window id on Linux).
using NativeWindow = std::uintptr_t;

enum class WindowOrder
{
    Topmost, // stays above all other windows
    Bottom   // leaves the topmost band and goes below the others
};

// Everything Quilla asks of the operating system, behind one seam. Each system
// has one implementation (platform/linux, platform/windows), chosen by the
// build; tests use a fake.
class Platform
{
public:
    virtual ~Platform() = default;

    // Text conversion for every file Quilla writes and reads.
    virtual const AnsiCodec& ansiCodec() const = 0;

    // True when no other Quilla of this user runs with the data folder
    // `dataFolder`: copies installed in different places that would share their
    // files never run at once. Keeps holding the claim until the process ends;
    // a later call answers true.
    virtual bool claimSingleInstance(std::u16string_view dataFolder) = 0;

    // The user's roaming application-data folder; an empty path when the system
    // cannot say. `owner` is the window on whose behalf the system is asked.
    virtual FolderPath applicationDataFolder(NativeWindow owner) = 0;
    // The user's desktop folder, asked for `owner`; empty when the system cannot say.
    virtual std::u16string desktopFolder(NativeWindow owner) = 0;
    // The folder that holds the running executable, without a trailing separator
    // except at a drive root.
    virtual FolderPath installFolder() = 0;
    // The character that joins folder and file names ("\" or "/").
    virtual char16_t pathSeparator() const = 0;

    // Puts a window in the window order and shows it.
    virtual void setWindowOrder(NativeWindow window, WindowOrder order) = 0;

    // Opens a file or a web page with its associated program; does not wait.
    virtual void shellOpen(std::u16string_view target) = 0;

    // Makes `folder` the current folder (and drive) of the process.
    virtual bool changeCurrentFolder(std::u16string_view folder) = 0;
    // Whether `path` names a program that startProgram can start.
    virtual bool isProgramFile(std::u16string_view path) = 0;
    // Starts `program` with one argument in `folder`, as a normal window with
    // focus; does not wait.
    virtual bool startProgram(std::u16string_view folder, std::u16string_view program,
                              std::u16string_view argument) = 0;

    // Waits, at most `patience`, until `self` holds the input focus, then brings
    // the top-level window titled exactly `title` to the front. Silently does
    // nothing when there is no such window.
    virtual void activateWindowByTitle(NativeWindow self, std::u16string_view title,
                                       std::chrono::milliseconds patience) = 0;

    // Finds the top-level window titled exactly `title` and sends it `data` as
    // the WM_COPYDATA record (dwData 0, cbData = ANSI byte length + 1, the bytes
    // with their NUL), `sender` standing for wParam. Returns whether it was sent.
    virtual bool sendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) = 0;
};

// The implementation for the system Quilla was built for.
std::unique_ptr<Platform> CreatePlatform();

// A path the standard library can open, from the program's UTF-16 path text.
inline std::filesystem::path ToFsPath(std::u16string_view path)
{
    return std::filesystem::path(std::u16string(path));
}

} // namespace quilla
