#pragma once

#include <QRect>

namespace quilla {

// Window layouts are designed in twips; at 96 dots per inch 15 twips make one
// pixel, and Qt's high-DPI scaling takes it from there.
constexpr int Px(int twips)
{
    return twips / 15;
}

constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {Px(left), Px(top), Px(width), Px(height)};
}

} // namespace quilla
