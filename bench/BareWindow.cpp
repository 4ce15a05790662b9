// The smallest Qt Widgets program that shows one window with a title: what
// Quilla's start-up is measured against.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(480, 360);
    window.show();
    return application.exec();
}
