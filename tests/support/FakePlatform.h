#pragma once

#include "platform/Platform.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quilla::testing {

// A Platform that answers from its fields and records, in order, every call
// that would reach beyond the process. Files are real (the tests point the
// folders into a scratch folder); text goes through the real code page 932.
class FakePlatform final : public Platform
{
public:
    std::u16string appDataFolder;
    bool appDataUsable = true;
    std::u16string desktop;
    std::u16string install;
    bool installUsable = true;
    bool singleInstance = true;
    bool codePageMissing = false;          // the codec then answers that it is not available, and throws
    std::set<std::u16string> programFiles; // paths for which isProgramFile answers yes

    // One line per outside call, e.g. "start <folder>|<program>|<argument>".
    std::vector<std::u16string> calls;
    // The owner windows the folder questions were asked for, in order.
    std::vector<NativeWindow> appDataOwners;
    std::vector<NativeWindow> desktopOwners;

    const AnsiCodec& Codec() const override
    {
        return codePageMissing ? static_cast<const AnsiCodec&>(missing_) : codec_;
    }
    bool ClaimSingleInstance(std::u16string_view dataFolder) override
    {
        Record(u"claim " + std::u16string(dataFolder));
        return singleInstance;
    }
    void ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view mainTitle) override
    {
        Record(u"show running " + std::u16string(dataFolder) + u"|" + std::u16string(mainTitle));
    }
    bool IsShowRequest(std::string_view, const void*) override { return false; }
    FolderPath ApplicationDataFolder(NativeWindow owner) override
    {
        appDataOwners.push_back(owner);
        return {appDataFolder, appDataUsable};
    }
    std::u16string DesktopFolder(NativeWindow owner) override
    {
        desktopOwners.push_back(owner);
        return desktop;
    }
    FolderPath InstallFolder() override { return {install, installUsable}; }

    void FlushWindowRequests() override {}
    std::optional<NativeWindow> CloseRequestedWindow(std::string_view, const void*) override
    {
        return std::nullopt;
    }
    void ShellOpen(std::u16string_view target) override { Record(u"open " + std::u16string(target)); }
    bool ChangeCurrentFolder(std::u16string_view folder) override
    {
        Record(u"cd " + std::u16string(folder));
        return true;
    }
    bool IsProgramFile(std::u16string_view path) override
    {
        return programFiles.contains(std::u16string(path));
    }
    bool StartProgram(std::u16string_view folder, std::u16string_view program,
                      std::u16string_view argument) override
    {
        Record(u"start " + std::u16string(folder) + u"|" + std::u16string(program) + u"|" +
               std::u16string(argument));
        return true;
    }
    void ActivateWindowByTitle(NativeWindow self, std::u16string_view title) override
    {
        Record(u"activate " + Number(self) + u"|" + std::u16string(title));
    }
    bool SendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) override
    {
        Record(u"send " + Number(sender) + u"|" + std::u16string(title) + u"|" + std::u16string(data));
        return true;
    }

    void Record(std::u16string call) { calls.push_back(std::move(call)); }
    template <typename Integer> static std::u16string Number(Integer value)
    {
        const std::string digits = std::to_string(value);
        return {digits.begin(), digits.end()};
    }

private:
    // A system without the code page's conversion.
    class MissingCodec final : public AnsiCodec
    {
    public:
        std::string Encode(std::u16string_view) const override { throw std::runtime_error("no code page"); }
        std::u16string Decode(std::string_view) const override { throw std::runtime_error("no code page"); }
        bool Available() const override { return false; }
    };

    IconvAnsiCodec codec_;
    MissingCodec missing_;
};

} // namespace quilla::testing
