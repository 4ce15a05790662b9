#pragma once

#include "platform/Platform.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <set>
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
    std::u16string desktop;
    std::u16string install;
    bool singleInstance = true;
    std::set<std::u16string> programFiles; // paths for which isProgramFile answers yes

    // One line per outside call, e.g. "start <folder>|<program>|<argument>".
    std::vector<std::u16string> calls;
    // The owner windows the folder questions were asked for, in order.
    std::vector<NativeWindow> appDataOwners;
    std::vector<NativeWindow> desktopOwners;

    const AnsiCodec& ansiCodec() const override { return codec_; }
    bool claimSingleInstance() override { return singleInstance; }
    std::u16string applicationDataFolder(NativeWindow owner) override
    {
        appDataOwners.push_back(owner);
        return appDataFolder;
    }
    std::u16string desktopFolder(NativeWindow owner) override
    {
        desktopOwners.push_back(owner);
        return desktop;
    }
    std::u16string installFolder() override { return install; }
    char16_t pathSeparator() const override { return u'/'; }

    void setWindowOrder(NativeWindow window, WindowOrder order) override
    {
        record(u"order " + Number(window) + (order == WindowOrder::Topmost ? u"|topmost" : u"|bottom"));
    }
    void shellOpen(std::u16string_view target) override { record(u"open " + std::u16string(target)); }
    bool changeCurrentFolder(std::u16string_view folder) override
    {
        record(u"cd " + std::u16string(folder));
        return true;
    }
    bool isProgramFile(std::u16string_view path) override
    {
        return programFiles.contains(std::u16string(path));
    }
    bool startProgram(std::u16string_view folder, std::u16string_view program,
                      std::u16string_view argument) override
    {
        record(u"start " + std::u16string(folder) + u"|" + std::u16string(program) + u"|" +
               std::u16string(argument));
        return true;
    }
    void activateWindowByTitle(NativeWindow self, std::u16string_view title,
                               std::chrono::milliseconds patience) override
    {
        record(u"activate " + Number(self) + u"|" + std::u16string(title) + u"|" + Number(patience.count()) +
               u"ms");
    }
    bool sendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data) override
    {
        record(u"send " + Number(sender) + u"|" + std::u16string(title) + u"|" + std::u16string(data));
        return true;
    }

private:
    template <typename Integer> static std::u16string Number(Integer value)
    {
        const std::string digits = std::to_string(value);
        return {digits.begin(), digits.end()};
    }
    void record(std::u16string call) { calls.push_back(std::move(call)); }

    IconvAnsiCodec codec_;
};

} // namespace quilla::testing
