#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Quilla: the windows are not built yet."));
    window.setWindowTitle(QStringLiteral("Quilla"));
    window.show();
    return application.exec();
}
