#pragma once

#include "platform/Platform.h"

class QWidget;

namespace quilla {

// The top-level widget whose X window is `window`, null if none is. Qt on xcb
// makes a new X window when a window's stays-on-top flag changes while
// QWidget::winId() keeps naming the old one, so either id finds the widget.
QWidget* FindTopLevelWidget(NativeWindow window);

} // namespace quilla
