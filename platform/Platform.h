#pragma once

#include "core/AnsiCodec.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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
// window id on Linux). The system takes it as it stands; nothing maps it back.
using NativeWindow = std::uintptr_t;

// Everything Quilla asks of the operating system, behind one seam. Each system
// has one implementation (platform/linux, platform/windows), chosen by the
// build; tests use a fake.
class Platform
{
public:
    virtual ~Platform() = default;

    // Text conversion for every file Quilla writes and reads.
    virtual const AnsiCodec& Codec() const = 0;

    // True when no other Quilla of this user runs with the data folder
    // `dataFolder`: copies installed in different places that would share their
    // files never run at once. Keeps holding the claim until the process ends;
    // a later call answers true.
    virtual bool ClaimSingleInstance(std::u16string_view dataFolder) = 0;
    // What a second start does before it ends: brings the main window (titled
    // `mainTitle`) of the Quilla that holds the claim for `dataFolder` to the
    // front, restored if it was minimised. Does nothing when there is none.
    virtual void ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view mainTitle) = 0;
    // Whether a native event, as Qt's native event filters see it, is a second
    // start's request that this program show its main window itself: where
    // the system leaves that to the running program (Windows), not where the
    // second start can do it alone (X11).
    virtual bool IsShowRequest(std::string_view eventType, const void* message) = 0;

    // The user's roaming application-data folder; an empty path when the system
    // cannot say. `owner` is the window on whose behalf the system is asked.
    virtual FolderPath ApplicationDataFolder(NativeWindow owner) = 0;
    // The user's desktop folder, asked for `owner`; empty when the system cannot say.
    virtual std::u16string DesktopFolder(NativeWindow owner) = 0;
    // The folder that holds the running executable, without a trailing separator
    // except at a drive root.
    virtual FolderPath InstallFolder() = 0;

    // Has the window system carry out the window requests made so far now,
    // rather than when the event loop next runs: a window shown during the
    // start-up appears before the rest of the start-up runs.
    virtual void FlushWindowRequests() = 0;
    // The window that a native event, as Qt's native event filters see it
    // (`eventType` and `message`), asks to close: the window manager's
    // WM_DELETE_WINDOW on X11, WM_CLOSE on Windows; nothing for any other
    // event. Seen this way, a close request reaches the program even while a
    // modal window blocks Qt's own close event.
    virtual std::optional<NativeWindow> CloseRequestedWindow(std::string_view eventType,
                                                             const void* message) = 0;

    // Opens a file or a web page with its associated program; does not wait.
    virtual void ShellOpen(std::u16string_view target) = 0;

    // Makes `folder` the current folder (and drive) of the process.
    virtual bool ChangeCurrentFolder(std::u16string_view folder) = 0;
    // Whether `path` names a program that StartProgram can start.
    virtual bool IsProgramFile(std::u16string_view path) = 0;
    // Starts `program` with one argument in `folder`, as a normal window with
    // focus; does not wait.
    virtual bool StartProgram(std::u16string_view folder, std::u16string_view program,
                              std::u16string_view argument) = 0;

    // Brings the top-level window titled exactly `title` to the front, on
    // behalf of the active window `self`. Silently does nothing when there is
    // no such window.
    virtual void ActivateWindowByTitle(NativeWindow self, std::u16string_view title) = 0;

    // Finds the top-level window titled exactly `title` and sends it `data`, in
    // the ANSI code page, as the companion's copy-data notice from `sender`
    // (the record is each system's business). Returns whether it was sent.
    virtual bool SendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) = 0;
};

// The implementation for the system Quilla was built for.
std::unique_ptr<Platform> CreatePlatform();

// Has the program's drops and pastes carry every file that another program
// offers as a virtual file (a Windows mail program's messages), all at once
// under kVirtualFilesType (core/VirtualFiles.h): each file up to `largestFile`
// bytes, all of them up to kLargestVirtualFiles, a file beyond either marked
// too large. Called once, after the application object is made. Nothing
// where the system has no virtual files.
void AcceptVirtualFiles(std::uintmax_t largestFile);

// A path the standard library can open, from the program's UTF-16 path text.
inline std::filesystem::path ToFsPath(std::u16string_view path)
{
    return std::filesystem::path(std::u16string(path));
}

// The file `name` in `folder`. With no folder, the file at the root of the
// current drive, where Windows puts a name joined to an empty folder.
inline std::filesystem::path FileIn(std::u16string_view folder, std::u16string_view name)
{
    if (folder.empty()) {
        std::error_code unknown;
        return std::filesystem::current_path(unknown).root_path() / ToFsPath(name);
    }
    return ToFsPath(folder) / ToFsPath(name);
}

} // namespace quilla
