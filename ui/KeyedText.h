#pragma once

#include "ui/QtText.h"

#include <QKeySequence>
#include <QString>
#include <string_view>

namespace quilla {

// A button's caption with the key that does the same, as the system writes
// keys ("見出しに合わせる (L)", "デスクトップに書き出す (Ctrl+S)"): a user
// who reads the key once needs no mouse for it again.
inline QString KeyedText(std::u16string_view text, const QKeySequence& key)
{
    return QStringLiteral("%1 (%2)").arg(ToQString(text), key.toString(QKeySequence::NativeText));
}

} // namespace quilla
