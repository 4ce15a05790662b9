#pragma once

#include "platform/Platform.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <cstdint>

namespace quilla {

// Linux: XDG folders, a lock file for the single instance, xdg-open for the
// shell and X11 for the companion's window.
class LinuxPlatform final : public Platform
{
public:
    LinuxPlatform() = default;
    ~LinuxPlatform() override;
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    const AnsiCodec& Codec() const override { return codec_; }
    bool ClaimSingleInstance(std::u16string_view dataFolder) override;
    void ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view mainTitle) override;
    // The second start shows the running one's window itself: never asked.
    bool IsShowRequest(std::string_view eventType, const void* message) override;
    // The owner window is not needed for a folder on Linux.
    FolderPath ApplicationDataFolder(NativeWindow owner) override;
    std::u16string DesktopFolder(NativeWindow owner) override;
    FolderPath InstallFolder() override;
    void FlushWindowRequests() override;
    std::optional<NativeWindow> CloseRequestedWindow(std::string_view eventType,
                                                     const void* message) override;
    void ShellOpen(std::u16string_view target) override;
    bool ChangeCurrentFolder(std::u16string_view folder) override;
    bool IsProgramFile(std::u16string_view path) override;
    bool StartProgram(std::u16string_view folder, std::u16string_view program,
                      std::u16string_view argument) override;
    void ActivateWindowByTitle(NativeWindow self, std::u16string_view title) override;
    bool SendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) override;

private:
    IconvAnsiCodec codec_;
    int instanceLock_ = -1;
    std::uint32_t protocolsAtom_ = 0;    // WM_PROTOCOLS, once asked for
    std::uint32_t deleteWindowAtom_ = 0; // WM_DELETE_WINDOW
};

} // namespace quilla
