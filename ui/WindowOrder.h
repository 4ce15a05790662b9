#pragma once

class QWidget;

namespace quilla {

enum class WindowOrder
{
    Topmost, // stays above all other windows
    Bottom   // leaves the topmost band and goes below the others
};

// Puts a top-level window in the window order and shows it, through Qt, so
// that Qt knows the window is shown and paints it.
void PlaceInWindowOrder(QWidget& window, WindowOrder order);

} // namespace quilla
