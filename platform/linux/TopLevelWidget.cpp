/*
 * Finds the top-level widget an X window id belongs to by checking every top-level widget's own id
 * and the id of its window handle.
 */
#include "platform/linux/TopLevelWidget.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace quilla {

QWidget* FindTopLevelWidget(NativeWindow window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* handle = widget->windowHandle();
        if (widget->internalWinId() == window || (handle != nullptr && handle->winId() == window)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace quilla
