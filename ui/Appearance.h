#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace quilla {

// Maps the Japanese Windows font names the windows ask for to an installed
// Japanese gothic; the code keeps the names.
void RegisterFontSubstitutes();

// Makes a Japanese font the font of every window and message box, whatever
// the user's locale: without it, a non-Japanese locale draws the full-width
// colon, brackets and many kanji in their Chinese forms.
void UseJapaneseFont();

// A toolbar picture (":/pictures/<name>", without extension) for `size`
// device-independent pixels at the screen's pixel ratio: the bitmap rendered
// for that density, or the nearest one scaled to fit.
QPixmap LoadPicture(const QString& picture, const QSize& size, qreal pixelRatio);

// The program icon at 16, 32, 48 and 256 pixels, read from its bitmaps
// whenever a size is asked for.
QIcon ProgramIcon();

// Gives a widget a solid background and a text colour.
void Paint(QWidget& widget, const QColor& background, const QColor& text);

} // namespace quilla
