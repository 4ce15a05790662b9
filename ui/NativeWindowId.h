#pragma once

#include "platform/Platform.h"

#include <QWidget>
#include <QWindow>

namespace quilla {

// The native window that `window` has now. Qt on xcb makes a new X window when
// the stays-on-top flag changes, and QWidget::winId() keeps naming the one
// first made; the window handle knows the current one. winId() makes the
// window first if it does not exist yet.
inline NativeWindow CurrentNativeWindow(const QWidget& window)
{
    window.winId();
    return static_cast<NativeWindow>(window.windowHandle()->winId());
}

} // namespace quilla
