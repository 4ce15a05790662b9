#pragma once

#include "app/UserDialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace quilla::testing {

// Message boxes for logic tests: each box is recorded and answered with the
// next scripted answer. A box nobody scripted an answer for gets the safe one
// (OK, or No to a question), and the test sees it among `shown`.
class ScriptedDialogs final : public UserDialogs
{
public:
    struct Box
    {
        std::u16string title;
        std::u16string text;
        MessageIcon icon;
        MessageButtons buttons;
        bool operator==(const Box&) const = default;
    };

    std::deque<MessageAnswer> answers;
    std::vector<Box> shown;

    MessageAnswer Show(std::u16string_view title, std::u16string_view text, MessageIcon icon,
                       MessageButtons buttons) override
    {
        shown.push_back({std::u16string(title), std::u16string(text), icon, buttons});
        if (answers.empty()) {
            // As closing the box answers.
            switch (buttons) {
            case MessageButtons::Ok:
                return MessageAnswer::Ok;
            case MessageButtons::YesNo:
                return MessageAnswer::No;
            case MessageButtons::YesNoCancel:
            case MessageButtons::YesNoCancelDefaultCancel:
                return MessageAnswer::Cancel;
            }
            return MessageAnswer::Ok;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace quilla::testing
