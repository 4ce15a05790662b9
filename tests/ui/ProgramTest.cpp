// The real executable, started as a user starts it from a temporary install
// folder: one instance only, and a pattern made in the editor through clicks
// and keys sent to the X server.
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/GuiSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>
#include <optional>

namespace quilla {

using testing::TemporaryWorld;

class ProgramTest : public QObject
{
    Q_OBJECT

private:
    std::optional<TemporaryWorld> world_;
    QString program_;
    QProcess first_;

    // The data folder of a program installed in ".../quilla".
    QString dataFolder() const { return world_->dataHome() + QStringLiteral("/quilla"); }

    // Runs xdotool and returns what it printed.
    static QString xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(15000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The visible windows titled exactly `title`, waiting for at least `count`.
    static QStringList windowsTitled(const QString& title, int count)
    {
        QStringList found;
        for (int attempt = 0; attempt < 100 && found.size() < count; ++attempt) {
            found =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QTest::qWait(100);
        }
        return found;
    }

    static void clickAt(const QString& window, int x, int y)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                 QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
    }

    static void keys(const QStringList& names)
    {
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + names);
        QTest::qWait(300);
    }

private slots:
    void init()
    {
        world_.emplace();
        const QString install = world_->root() + QStringLiteral("/install/quilla");
        QDir().mkpath(install);
        program_ = install + QStringLiteral("/quilla");
        QVERIFY(QFile::copy(QStringLiteral(QUILLA_PROGRAM), program_));
    }

    void cleanup()
    {
        first_.kill();
        first_.waitForFinished(5000);
        world_.reset();
    }

    void aSecondStartEndsAtOnceWithSuccess()
    {
        first_.start(program_, {});
        QVERIFY(first_.waitForStarted());
        // The first instance holds the claim once it has made its data folder,
        // and then waits at its start-up question.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dataFolder()).isDir(), 10000);
        QCOMPARE(windowsTitled(QStringLiteral("Quilla"), 2).size(), 2);

        QProcess second;
        second.start(program_, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QVERIFY(QDir(dataFolder()).isEmpty());
        QCOMPARE(windowsTitled(QStringLiteral("Quilla"), 2).size(), 2); // no window of its own
        QCOMPARE(first_.state(), QProcess::Running);
    }

    void aPatternMadeInTheEditorIsStoredInTheCodePage()
    {
        first_.start(program_, {});
        QVERIFY(first_.waitForStarted());
        // The main window and the start-up question; Return answers はい.
        QCOMPARE(windowsTitled(QStringLiteral("Quilla"), 2).size(), 2);
        keys({QStringLiteral("Return")});
        const QStringList editors = windowsTitled(QStringLiteral("Quilla -設定"), 1);
        QCOMPARE(editors.size(), 1);
        const QString editor = editors.first();

        // Paste a sample into the editor's text box (360, 1440 twips: 24, 96 pixels).
        QGuiApplication::clipboard()->setText(QStringLiteral("件名：ご注文\nお名前：\n電話："));
        clickAt(editor, 100, 150);
        keys({QStringLiteral("ctrl+v")});
        // Caret to the end of the second line, then the button of name 1 (CommandM(4)).
        keys({QStringLiteral("ctrl+Home"), QStringLiteral("Down"), QStringLiteral("End")});
        clickAt(editor, 560, 112);
        // Caret to the very end, then the button of TEL 1 (CommandM(6)).
        clickAt(editor, 100, 150);
        keys({QStringLiteral("ctrl+End")});
        clickAt(editor, 550, 244);
        // The floppy disk closes the editor; Return answers はい to the save question.
        clickAt(editor, 120, 24);
        QCOMPARE(windowsTitled(QStringLiteral("Quilla -設定"), 2).size(), 2);
        keys({QStringLiteral("Return")});

        const std::filesystem::path pattern = (dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String();
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(pattern), 10000);
        const std::string expected = IconvAnsiCodec().Encode(u"::>件名：ご注文\r\n"
                                                             u"::>お名前：<--氏名１-->\r\n"
                                                             u"::>電話：<--TEL１-->\r\n");
        QCOMPARE(testing::ReadBytes(pattern), expected);
        QCOMPARE(windowsTitled(QStringLiteral("Quilla -設定"), 0).size(), 0);
        QCOMPARE(first_.state(), QProcess::Running);
    }
};

} // namespace quilla

QTEST_MAIN(quilla::ProgramTest)
#include "ProgramTest.moc"
