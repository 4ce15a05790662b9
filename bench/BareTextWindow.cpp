// The bare program of BareWindow.cpp with one empty text box in its window
// and Quilla's application font (ui/Appearance.h, UseJapaneseFont): the
// reference for Quilla's start-up, showing what a window pays for having
// text in that font at all (the font database, the Japanese font, a text
// layout) before it is mapped.

#include "ui/Appearance.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    quilla::UseJapaneseFont();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare text window"));
    window.resize(480, 360);
    auto* text = new QPlainTextEdit(&window);
    text->setGeometry(8, 8, 464, 344);
    window.show();
    return application.exec();
}
