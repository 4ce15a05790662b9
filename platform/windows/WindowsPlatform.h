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
    const AnsiCodec& Codec() const override { return codec_; }
    bool ClaimSingleInstance(std::u16string_view dataFolder) override;
    // The title is not needed: only the running instance knows its main window.
    void ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view mainTitle) override;
    bool IsShowRequest(std::string_view eventType, const void* message) override;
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
    WindowsAnsiCodec codec_;
    InstanceClaim instance_;
    UINT showRequest_ = 0; // the message a second start sends, once the claim is ours
};

} // namespace quilla
