#include "platform/linux/LinuxPlatform.h"

#include "core/StableHash.h"
#include "platform/linux/X11Windows.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace quilla {

namespace {

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's text for a path. A Linux path is bytes, and one that is not
// UTF-8 has no faithful UTF-16 form (std::filesystem throws on it): it is
// reported as not usable, each byte that does not decode shown as U+FFFD.
FolderPath FromFsPath(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return {text.toStdU16String(), text.toStdString() == bytes};
}

// The data folder as the file system finds it: a path through a link, or with
// a separator too many, names the same folder. The folder itself need not exist.
std::filesystem::path FolderIdentity(std::u16string_view folder)
{
    const std::filesystem::path written = ToFsPath(folder);
    std::error_code error;
    std::filesystem::path identity = std::filesystem::weakly_canonical(written, error);
    if (error) {
        identity = written.lexically_normal();
    }
    if (!identity.has_filename() && identity.has_relative_path()) {
        identity = identity.parent_path(); // no trailing separator
    }
    return identity;
}

// A per-user folder for the instance lock: the runtime folder where the session has one.
std::filesystem::path LockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        return runtime;
    }
    return std::filesystem::temp_directory_path();
}

// The instance lock of `dataFolder`: one per user and data folder, the
// folder in its name; the lock dies with the process, however it ends.
std::filesystem::path InstanceLockPath(std::u16string_view dataFolder)
{
    char hash[17] = {};
    std::snprintf(
        hash, sizeof hash, "%016llx",
        static_cast<unsigned long long>(StableHash(std::string_view(FolderIdentity(dataFolder).native()))));
    return LockFolder() / ("quilla-" + std::to_string(getuid()) + "-" + hash + ".lock");
}

// Makes every missing folder of `folder`, each readable by the user alone.
// Failure is left for the caller to meet when it uses the folder.
void MakePrivateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::exists(folder, error)) {
        return;
    }
    MakePrivateFolders(folder.parent_path());
    if (std::filesystem::create_directory(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
}

} // namespace

LinuxPlatform::~LinuxPlatform()
{
    if (instanceLock_ >= 0) {
        close(instanceLock_);
    }
}

bool LinuxPlatform::ClaimSingleInstance(std::u16string_view dataFolder)
{
    if (instanceLock_ >= 0) {
        return true; // this process holds the claim already
    }
    const std::filesystem::path lockPath = InstanceLockPath(dataFolder);
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        return true; // no place for a lock: better one instance too many than none
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return false;
    }
    instanceLock_ = lock;
    // The holder's process id, for a second start to find its window by.
    // Without it a second start ends without showing this one, as it used to.
    const std::string pid = std::to_string(getpid());
    [[maybe_unused]] const bool recorded =
        ftruncate(lock, 0) == 0 &&
        pwrite(lock, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return true;
}

void LinuxPlatform::ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view mainTitle)
{
    const int lock = open(InstanceLockPath(dataFolder).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0) {
        return;
    }
    char text[24] = {};
    const ssize_t length = read(lock, text, sizeof text - 1);
    close(lock);
    const long pid = length > 0 ? std::strtol(text, nullptr, 10) : 0;
    if (pid > 0) {
        ShowX11MainWindowOf(static_cast<std::uint32_t>(pid), mainTitle);
    }
}

bool LinuxPlatform::IsShowRequest(std::string_view, const void*)
{
    return false;
}

FolderPath LinuxPlatform::ApplicationDataFolder(NativeWindow)
{
    std::filesystem::path folder;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/') {
        folder = dataHome;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    FolderPath reported = FromFsPath(folder);
    // Windows always has the application-data folder; a fresh Linux account may
    // not have ~/.local/share yet. Made as the XDG rules ask, private to the user;
    // not where the program could not use it.
    if (reported.usable) {
        MakePrivateFolders(folder);
    }
    return reported;
}

std::u16string LinuxPlatform::DesktopFolder(NativeWindow)
{
    // Follows ~/.config/user-dirs.dirs; the folder is made when it is missing.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty()) {
        return {};
    }
    QDir().mkdir(desktop);
    return QDir::cleanPath(desktop).toStdU16String();
}

FolderPath LinuxPlatform::InstallFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return FromFsPath(executable.parent_path());
}

void LinuxPlatform::FlushWindowRequests()
{
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_flush(x11->connection());
    }
}

std::optional<NativeWindow> LinuxPlatform::CloseRequestedWindow(std::string_view eventType,
                                                                const void* message)
{
    if (eventType != "xcb_generic_event_t" ||
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return std::nullopt;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32) {
        return std::nullopt;
    }
    if (protocolsAtom_ == 0) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr) {
            return std::nullopt;
        }
        protocolsAtom_ = InternX11Atom(x11->connection(), "WM_PROTOCOLS");
        deleteWindowAtom_ = InternX11Atom(x11->connection(), "WM_DELETE_WINDOW");
    }
    if (client->type != protocolsAtom_ || client->data.data32[0] != deleteWindowAtom_) {
        return std::nullopt;
    }
    return client->window;
}

void LinuxPlatform::ShellOpen(std::u16string_view target)
{
    // The target is one argument of xdg-open: no shell ever sees it.
    QProcess::startDetached(QStringLiteral("xdg-open"), {ToQString(target)});
}

bool LinuxPlatform::ChangeCurrentFolder(std::u16string_view folder)
{
    std::error_code error;
    std::filesystem::current_path(ToFsPath(folder), error);
    return !error;
}

bool LinuxPlatform::IsProgramFile(std::u16string_view path)
{
    const std::filesystem::path file = ToFsPath(path);
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

bool LinuxPlatform::StartProgram(std::u16string_view folder, std::u16string_view program,
                                 std::u16string_view argument)
{
    const QString folderText = ToQString(folder);
    return QProcess::startDetached(QDir(folderText).filePath(ToQString(program)), {ToQString(argument)},
                                   folderText);
}

void LinuxPlatform::ActivateWindowByTitle(NativeWindow self, std::u16string_view title)
{
    ActivateX11WindowByTitle(self, title);
}

bool LinuxPlatform::SendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data)
{
    return SendX11CopyData(sender, title, codec_.Encode(data));
}

std::unique_ptr<Platform> CreatePlatform()
{
    return std::make_unique<LinuxPlatform>();
}

// A file dragged on X11 exists before the drag: a path or its contents come
// through Qt's own types.
void AcceptVirtualFiles(std::uintmax_t /*largestFile*/) {}

} // namespace quilla
