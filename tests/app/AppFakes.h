/*
 * Provides fakes of the platform and the message dialogs for app tests. A test sets the public
 * fields before the code under test runs, then reads the recorded window orders, opened targets
 * and shown messages afterwards. Dialog answers come from a queue.
 */
#pragma once

#include "app/UserDialogs.h"
#include "platform/Platform.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quilla::testing {

// A system whose answers the test sets and whose window orders and shell
// opens it records.
class FakePlatform final : public Platform
{
public:
    // claimSingleInstance succeeds exactly when this is false.
    bool anotherInstanceRuns = false;
    std::u16string applicationData;
    std::u16string install;
    std::vector<std::pair<NativeWindow, WindowOrder>> orders;
    std::vector<std::u16string> opened;

    // The codec is a real iconv codec, unlike the other members, which are set by the test or
    // inert.
    const AnsiCodec& ansiCodec() const override { return codec_; }
    bool claimSingleInstance() override { return !anotherInstanceRuns; }
    std::u16string applicationDataFolder() override { return applicationData; }
    std::u16string desktopFolder() override { return {}; }
    std::u16string installFolder() override { return install; }
    char16_t pathSeparator() const override { return u'/'; }
    void setWindowOrder(NativeWindow window, WindowOrder order) override { orders.emplace_back(window, order); }
    void shellOpen(std::u16string_view target) override { opened.emplace_back(target); }
    // These members do nothing; the calls that return a bool all report failure.
    bool changeCurrentFolder(std::u16string_view) override { return false; }
    bool isProgramFile(std::u16string_view) override { return false; }
    bool startProgram(std::u16string_view, std::u16string_view, std::u16string_view) override { return false; }
    void activateWindowByTitle(NativeWindow, std::u16string_view, std::chrono::milliseconds) override {}
    bool sendCopyData(NativeWindow, std::u16string_view, std::u16string_view) override { return false; }

private:
    IconvAnsiCodec codec_;
};

struct ShownMessage
{
    std::u16string title;
    std::u16string text;
    MessageIcon icon;
    MessageButtons buttons;
};

// Message boxes answered from a script; every box shown is recorded. A box the
// script did not expect fails the test.
class ScriptedDialogs final : public UserDialogs
{
public:
    // Answers are consumed front first, one for each box shown.
    std::deque<MessageAnswer> answers;
    std::vector<ShownMessage> shown;

    MessageAnswer show(std::u16string_view title, std::u16string_view text, MessageIcon icon,
                       MessageButtons buttons) override
    {
        // The box is recorded before the answer check, so shown also holds the unexpected box that
        // made show throw.
        shown.push_back({std::u16string(title), std::u16string(text), icon, buttons});
        if (answers.empty()) {
            throw std::logic_error("a message box the test did not expect");
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace quilla::testing
