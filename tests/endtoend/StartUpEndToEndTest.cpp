// The start through the real program, as a user meets it: a folder whose path
// is not text, and two copies of Quilla installed in different places that
// would share one data folder.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <filesystem>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms for anything the program does by itself

} // namespace

class StartUpEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void folderWhosePathIsNoText_data()
    {
        // The variable (XDG_DATA_HOME, or HOME and then no XDG_DATA_HOME) and its
        // folder under the session's root; or a further install folder there.
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("install");

        // A byte that UTF-8 never holds.
        QTest::newRow("data folder") << QByteArray("XDG_DATA_HOME") << QByteArray("share\xFF")
                                     << QByteArray();
        // A name from a Latin-1 world: "Jörg" with ö as the byte F6.
        QTest::newRow("home") << QByteArray("HOME") << QByteArray("J\xF6rg") << QByteArray();
        QTest::newRow("install folder") << QByteArray() << QByteArray() << QByteArray("tools\xFF/Quilla");
    }

    // The start ends with a warning, answered, and a failure status: no abort,
    // and no folder made.
    void folderWhosePathIsNoText()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, install);
        DesktopSession session;
        QVERIFY(session.ready());
        const QByteArray root = QFile::encodeName(session.root());
        if (variable == "HOME") {
            session.setEnvironment(QStringLiteral("XDG_DATA_HOME"), QString());
        }
        if (!variable.isEmpty()) {
            session.setEnvironmentBytes(variable.constData(), root + '/' + value);
        }
        QString program;
        if (!install.isEmpty()) {
            program = session.installCopy(install);
            QVERIFY(!program.isEmpty());
        }

        const QString warning = session.start(program);
        QVERIFY2(!warning.isEmpty(), "no box came");
        session.answerBox(warning, "Return");
        QVERIFY(session.exitedWith(1, kPatience));

        if (!value.isEmpty()) {
            QVERIFY(!std::filesystem::exists(std::filesystem::path((root + '/' + value).toStdString())));
        }
        QVERIFY(QDir(session.dataFolder()).isEmpty());
    }

    // Copies in <root>/a/Quilla and <root>/b/Quilla both keep their files in
    // ~/.local/share/Quilla: while one runs, the other ends at once, silently.
    void copiesThatShareADataFolderNeverRunTogether()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        const QString first = session.installCopy("a/Quilla");
        const QString second = session.installCopy("b/Quilla");
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        QVERIFY(!session.start(first).isEmpty());
        // The first waits at its start-up question, its data folder made and empty.
        const QString question = session.waitForWindow(QStringLiteral("Quilla"));
        QVERIFY(!question.isEmpty());

        QProcess other;
        other.setProgram(second);
        other.setProcessEnvironment(session.environment());
        QElapsedTimer clock;
        clock.start();
        other.start();
        QVERIFY(other.waitForFinished(kPatience));
        qInfo("the second copy ended after %lld ms", clock.elapsed());
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(other.readAllStandardOutput(), QByteArray());
        QVERIFY(QDir(session.dataFolder()).isEmpty());

        // A copy under another name keeps its files elsewhere and runs beside them.
        QProcess third;
        third.setProgram(session.installCopy("c/Quilla2"));
        third.setProcessEnvironment(session.environment());
        third.start();
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(session.dataFolder() + QStringLiteral("2")).isDir(); },
                                kPatience));
        QVERIFY(!third.waitForFinished(1000));
        third.kill();
        QVERIFY(third.waitForFinished(kPatience));

        // The first one went on undisturbed.
        session.answerBox(question, "n");
        QVERIFY(session.closeMainWindow());
        QVERIFY(session.exitedNormally(kPatience));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::StartUpEndToEndTest>(argc, argv);
}

#include "StartUpEndToEndTest.moc"
