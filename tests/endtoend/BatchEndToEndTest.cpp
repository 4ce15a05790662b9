// A batch through the real program: a folder of mails, and a big mbox file,
// dropped on Text1 by a real drag source open the batch window; the user
// chooses a row's reading by its key, saves the CSV to the desktop, and
// cancels a long reading, keeping the rows read.

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OrderMbox.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/XdndDropRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms for anything the program does after a click
const QString kBatchTitle = QStringLiteral("Quilla -一括読み取り");
const QString kCsvTitle = QStringLiteral("CSV出力");

// Where the batch window's controls stand, in pixels from its corners: the
// table fills the middle, キャンセル ends the progress line at the top right,
// CSVに保存 ends the bottom line.
QPoint TableMiddle(const QSize& window)
{
    return {window.width() / 2, window.height() / 2};
}
QPoint CancelButton(const QSize& window)
{
    return {window.width() - 45, 48};
}
QPoint SaveButton(const QSize& window)
{
    return {window.width() - 45, window.height() - 24};
}

// What a file manager drags for files and folders: their addresses, and their paths as text.
XdndOffers FilesDrag(const QString& path)
{
    return {{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n"},
            {QStringLiteral("text/plain"), path.toUtf8()}};
}

QByteArray Ansi(const QString& text)
{
    return QByteArray::fromStdString(IconvAnsiCodec().Encode(text.toStdU16String()));
}

} // namespace

class BatchEndToEndTest : public QObject
{
    Q_OBJECT

private:
    // Drops `path` on Text1 and waits for the batch window; its id, empty if it did not come.
    static QString dropForBatch(DesktopSession& session, const QString& path)
    {
        XdndDropOutput said;
        const int dropped =
            RunXdndDrop(session.screenPointAtTwips(QString(), 1200, 1600), FilesDrag(path), &said);
        if (dropped != kXdndDropped) {
            qWarning("xdnd_drop: %d %s", dropped, qPrintable(said.errors));
            return {};
        }
        return session.waitForWindow(kBatchTitle);
    }

private slots:
    // The mails of the batch window's own test (every encoding of the
    // fixtures, the sample's shape, a shifted order, a duplicate, a file
    // that is no mail, a mail of another kind) dropped as a folder: the
    // shifted order (the third row) set to the positions with P, the CSV
    // saved over a file of the same name, as the fixture holds it.
    void droppedFolderGivesTheCsvWithTheChosenReading()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());

        const QString batch = dropForBatch(session, QStringLiteral(QUILLA_BATCH_MAILS));
        QVERIFY(!batch.isEmpty());
        const QSize size = session.windowSize(batch);
        QVERIFY(size.isValid());

        // The table takes the keys once clicked; the rows come within a moment.
        QTest::qWait(1000);
        session.clickInWindow(batch, TableMiddle(size));
        session.pressKeys(batch, {QStringLiteral("ctrl+Home"), QStringLiteral("Down"), QStringLiteral("Down"),
                                  QStringLiteral("p")});

        // A file of the name the CSV takes this minute, or the next, is already there.
        QVERIFY(QDir().mkpath(session.desktopFolder()));
        QStringList candidates;
        for (const int minutes : {0, 1}) {
            const QDateTime at = QDateTime::currentDateTime().addSecs(60 * minutes);
            candidates << session.desktopFolder() +
                              at.toString(QStringLiteral("'/抽出データ_'yyyyMMdd-HHmm'.csv'"));
            QFile old(candidates.back());
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        session.clickInWindow(batch, SaveButton(size));
        const QString replace = session.waitForWindow(kCsvTitle);
        QVERIFY2(!replace.isEmpty(), "no question before replacing the CSV");
        session.answerBox(replace, "y");

        QTRY_COMPARE_WITH_TIMEOUT(session.opened().size(), 1, kPatience);
        const QString written = session.opened().front();
        QVERIFY2(candidates.contains(written), qPrintable(written));
        QCOMPARE(FileBytes(written), FileBytes(QStringLiteral(QUILLA_BATCH_CSV)));
    }

    // A big mbox file, cancelled while it is read: the CSV holds the first
    // mails, in order, and not all of them.
    void cancelledMboxSavesTheRowsRead()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(QStringLiteral("お名前：<--氏名１--> 様")));
        QVERIFY(!session.start().isEmpty());
        constexpr int kMails = 300000;
        const QString mbox = QDir(session.root()).filePath(QStringLiteral("orders"));
        QVERIFY(WriteOrderMbox(QFile::encodeName(mbox).toStdString(), kMails));

        const QString batch = dropForBatch(session, mbox);
        QVERIFY(!batch.isEmpty());
        const QSize size = session.windowSize(batch);
        QVERIFY(size.isValid());
        // A second of the program's processor time: rows are on the table,
        // handed over about ten times a second, and most mails still unread.
        const qint64 started = session.processorTicks();
        QVERIFY(session.waitWhileWorking([&] { return session.processorTicks() - started >= 100; }, 30000));
        session.clickInWindow(batch, CancelButton(size));

        // CSVに保存 takes effect once the reading has stopped, within half a second.
        QVERIFY(QTest::qWaitFor(
            [&] {
                session.clickInWindow(batch, SaveButton(size));
                return QTest::qWaitFor([&] { return !session.opened().isEmpty(); }, 2000);
            },
            kPatience));
        const QByteArray csv = FileBytes(session.opened().front());
        QList<QByteArray> lines = csv.split('\n');
        QVERIFY(lines.takeLast().isEmpty());
        for (QByteArray& line : lines) {
            QVERIFY(line.endsWith('\r'));
            line.chop(1);
        }
        QCOMPARE(lines.front(), Ansi(QStringLiteral("氏名１,")));
        const qsizetype rows = lines.size() - 1;
        QVERIFY2(rows > 0 && rows < kMails, qPrintable(QString::number(rows)));
        for (qsizetype row = 1; row <= rows; ++row) {
            QCOMPARE(lines[row], Ansi(QStringLiteral("山田 %1,").arg(row)));
        }
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::BatchEndToEndTest>(argc, argv);
}
#include "BatchEndToEndTest.moc"
