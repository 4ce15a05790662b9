// A second start of the real program while the first runs minimised, under a
// window manager as a user has one: the second ends at once, and the first
// comes back to the front, restored.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/WindowManager.h"

#include <QTest>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms for anything the program does by itself

} // namespace

class SecondStartEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartBringsTheMinimisedOneBack()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        const QString main = session.start();
        QVERIFY(!main.isEmpty());
        session.minimizeMainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!session.mainWindowShown(), kPatience);

        QProcess second;
        second.setProgram(session.installFolder() + QStringLiteral("/quilla"));
        second.setProcessEnvironment(session.environment());
        second.start();
        QVERIFY(second.waitForFinished(kPatience));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(session.mainWindowShown(), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(session.activeWindow(), main, kPatience);
        QVERIFY(session.closeMainWindow());
        QVERIFY(session.exitedNormally(kPatience));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::SecondStartEndToEndTest,
                                            quilla::testing::WindowManager>(argc, argv);
}

#include "SecondStartEndToEndTest.moc"
