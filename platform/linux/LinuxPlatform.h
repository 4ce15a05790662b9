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

    const AnsiCodec& ansiCodec() const override { return codec_; }
    bool claimSingleInstance(std::u16string_view dataFolder) override;
    // The owner window is not needed for a folder on Linux.
    FolderPath applicationDataFolder(NativeWindow owner) override;
    std::u16string desktopFolder(NativeWindow owner) override;
    FolderPath installFolder() override;
    char16_t pathSeparator() const override { return u'/'; }
    void flushWindowRequests() override;
    std::optional<NativeWindow> closeRequestedWindow(std::string_view eventType, const void* message) override;
    void shellOpen(std::u16string_view target) override;
    bool changeCurrentFolder(std::u16string_view folder) override;
    bool isProgramFile(std::u16string_view path) override;
    bool startProgram(std::u16string_view folder, std::u16string_view program,
                      std::u16string_view argument) override;
    void activateWindowByTitle(NativeWindow self, std::u16string_view title) override;
    bool sendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) override;

private:
    IconvAnsiCodec codec_;
    int instanceLock_ = -1;
    std::uint32_t protocolsAtom_ = 0;    // WM_PROTOCOLS, once asked for
    std::uint32_t deleteWindowAtom_ = 0; // WM_DELETE_WINDOW
};

} // namespace quilla
