#pragma once

#include "platform/Platform.h"
#include "platform/windows/SingleInstance.h"
#include "platform/windows/WindowsAnsiCodec.h"

namespace quilla {

// The platform seam on Windows: the shell's folders, user32 window calls and
// process starts, with file text in the system's ANSI code page.
class WindowsPlatform final : public Platform
{
public:
    const AnsiCodec& ansiCodec() const override { return codec_; }
    bool claimSingleInstance(std::u16string_view dataFolder) override;
    FolderPath applicationDataFolder(NativeWindow owner) override;
    std::u16string desktopFolder(NativeWindow owner) override;
    FolderPath installFolder() override;
    char16_t pathSeparator() const override { return u'\\'; }
    void flushWindowRequests() override;
    std::optional<NativeWindow> closeRequestedWindow(std::string_view eventType, const void* message) override;
    void shellOpen(std::u16string_view target) override;
    bool changeCurrentFolder(std::u16string_view folder) override;
    bool isProgramFile(std::u16string_view path) override;
    bool startProgram(std::u16string_view folder, std::u16string_view program, std::u16string_view argument) override;
    void activateWindowByTitle(NativeWindow self, std::u16string_view title) override;
    bool sendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) override;

private:
    WindowsAnsiCodec codec_;
    InstanceClaim instance_;
};

} // namespace quilla
