#include "mail/MailIntake.h"
#include "platform/Platform.h"
#include "ui/Appearance.h"
#include "ui/Form1.h"
#include "ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    quilla::UseJapaneseFont();

    const std::unique_ptr<quilla::Platform> platform = quilla::CreatePlatform();
    quilla::AcceptVirtualFiles(quilla::kLargestMailFile);
    quilla::MessageBoxDialogs dialogs;
    quilla::Form1 form(*platform, dialogs);
    dialogs.SetOwner(&form);

    // The start-up sequence is the main window's load: it runs inside the event
    // loop, so that its message boxes and the editor behave as at any later time.
    QTimer::singleShot(0, &form, [&form] {
        switch (form.Load()) {
        case quilla::StartUpResult::Running:
            break;
        case quilla::StartUpResult::SecondInstance:
            QCoreApplication::exit(0);
            break;
        case quilla::StartUpResult::Failed:
            QCoreApplication::exit(1);
            break;
        }
    });
    return application.exec();
}
