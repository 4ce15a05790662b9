#include "ui/WindowOrder.h"

#include <QWidget>

namespace quilla {

void PlaceInWindowOrder(QWidget& window, WindowOrder order)
{
    const bool topmost = order == WindowOrder::Topmost;
    // Changing the flag hides the window, which would also end a modal showing
    // of it: change it only when it differs.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    }
    window.show();
    if (topmost) {
        window.raise();
    } else {
        window.lower();
    }
}

} // namespace quilla
