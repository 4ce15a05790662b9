#pragma once

#include <string_view>

namespace quilla {

enum class MessageIcon
{
    None,
    Information,
    Warning
};

enum class MessageButtons
{
    Ok,
    YesNo,
    YesNoCancel,
    // キャンセル is the default button: what Enter answers.
    YesNoCancelDefaultCancel
};

enum class MessageAnswer
{
    Ok,
    Yes,
    No,
    Cancel
};

// The modal message boxes through which Quilla speaks to the user. The windows
// show real boxes; logic tests answer with a scripted fake.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;
    virtual MessageAnswer Show(std::u16string_view title, std::u16string_view text, MessageIcon icon,
                               MessageButtons buttons) = 0;
};

} // namespace quilla
