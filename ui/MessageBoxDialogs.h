#pragma once

#include "app/UserDialogs.h"

#include <QPointer>
#include <QWidget>

namespace quilla {

// The real message boxes, with Japanese buttons (はい(Y) / いいえ(N), OK). Each box
// stands over the modal window in use, or else over the owner window. A text
// taller than half the screen scrolls inside its box.
class MessageBoxDialogs final : public UserDialogs
{
public:
    void SetOwner(QWidget* owner) { owner_ = owner; }

    MessageAnswer Show(std::u16string_view title, std::u16string_view text, MessageIcon icon,
                       MessageButtons buttons) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace quilla
