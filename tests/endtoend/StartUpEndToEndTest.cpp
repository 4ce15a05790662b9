// The start through the real program, as a user meets it: a folder whose path
// is not text.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/PrivateXServer.h"

#include <QApplication>
#include <QDir>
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
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    // The display must be there before the application connects to it.
    quilla::testing::PrivateXServer display;
    QApplication application(argc, argv);
    quilla::testing::StartUpEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartUpEndToEndTest.moc"
