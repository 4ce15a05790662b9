// Ending the real program as a user ends it: a close request to the main
// window, as a window manager sends it, also while the pattern editor is open.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"

#include <QTest>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms
// The middle of the settings picture Image1(2), in twips.
constexpr int kSettingsLeft = 4440 + 360;

} // namespace

class ClosingEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void closingTheMainWindowWhileTheEditorIsOpenEndsTheProgram()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        const QByteArray pattern = FileBytes(session.patternFile());
        QVERIFY(!session.start().isEmpty());

        session.clickAtTwips(kSettingsLeft, kToolbarTop);
        const QString editor = session.waitForWindow(QStringLiteral("Quilla -設定"));
        QVERIFY(!editor.isEmpty());
        // An edit that a save on the way out would write.
        session.pressKey(editor, "x");
        QVERIFY(session.followMainWindow());

        QVERIFY(session.closeMainWindow());
        QVERIFY(session.exitedNormally(kPatience));
        QCOMPARE(FileBytes(session.patternFile()), pattern);
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::ClosingEndToEndTest>(argc, argv);
}

#include "ClosingEndToEndTest.moc"
