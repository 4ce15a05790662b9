// The two outputs through the real program, as a user drives it: a mail
// pasted into Text1, a click on Image1(8) or Image1(0), the message boxes
// answered with the keyboard.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/StandInRecord.h"

#include <QFile>
#include <QTest>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms for anything the program does after a click

// The order mail with a line the sample lacks (how the customer pays) above
// the customer's block, which moves down a line.
QString ShiftedOrderMail()
{
    QString mail = Fixture(QStringLiteral("order-confirmation.mail.txt"));
    const QString anchor = QStringLiteral("■ご注文日時：2024年3月15日 14:22\n");
    return mail.replace(anchor, anchor + QStringLiteral("■お支払い方法：銀行振込\n"));
}

// The order mail with a word where the postal code stands: both readings
// take it, but it is no postal code.
QString WordForPostalCodeMail()
{
    return Fixture(QStringLiteral("order-confirmation.mail.txt"))
        .replace(QStringLiteral("〒100-0001\n"), QStringLiteral("〒後日連絡します\n"));
}

// The order mail as the customer replies to it: a line of their own, the
// mail client's line naming the sender, and the order quoted line by line.
QString QuotedReplyMail()
{
    QString quoted;
    for (const QString& line : Fixture(QStringLiteral("order-confirmation.mail.txt")).split(u'\n')) {
        quoted += (line.isEmpty() ? QStringLiteral(">") : QStringLiteral("> ") + line) + u'\n';
    }
    return QStringLiteral("お世話になっております。届け先の確認をお願いします。\n\n"
                          "2024年3月15日(金) 14:30 オルヴァ商店 <shop@orvanet.example>:\n") +
           quoted;
}

// The order mail forwarded as Gmail forwards it: a note, the forwarding
// line and the original's header lines above its body.
QString ForwardedMail()
{
    return QStringLiteral("経理の方へ転送します。\n\n"
                          "---------- Forwarded message ---------\n"
                          "From: オルヴァ商店 <shop@orvanet.example>\n"
                          "Date: 2024年3月15日(金) 14:22\n"
                          "Subject: ご注文ありがとうございます\n"
                          "To: <taro@example.jp>\n\n\n") +
           Fixture(QStringLiteral("order-confirmation.mail.txt"));
}

} // namespace

class OutputsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void exportWritesTheRowToTheDesktopAndOpensIt_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::newRow("order confirmation") << QStringLiteral("order-confirmation");
        QTest::newRow("contact form") << QStringLiteral("contact-form");
        QTest::newRow("reservation") << QStringLiteral("reservation");
    }

    void exportWritesTheRowToTheDesktopAndOpensIt()
    {
        QFETCH(QString, mail);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(mail + QStringLiteral(".pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(Fixture(mail + QStringLiteral(".mail.txt")));

        session.clickExport();

        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(mail + QStringLiteral(".csv")));
    }

    // A mail whose shape differs from the sample's: asked before writing.
    void shiftedMailIsAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("csv"); // empty: nothing written
        QTest::newRow("yes: as the landmarks read it")
            << QStringLiteral("y") << ExpectedFileBytes(QStringLiteral("order-confirmation.csv"));
        QTest::newRow("Enter: yes") << QStringLiteral("Return")
                                    << ExpectedFileBytes(QStringLiteral("order-confirmation.csv"));
        QTest::newRow("no: as the positions cut it")
            << QStringLiteral("n")
            << PositionalCsv(Fixture(QStringLiteral("order-confirmation.pattern.txt")), ShiftedOrderMail());
        QTest::newRow("Escape: nothing") << QStringLiteral("Escape") << QByteArray();
    }

    void shiftedMailIsAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, csv);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(ShiftedOrderMail());

        session.clickExport();
        const QString question = session.waitForWindow(QStringLiteral("CSV出力"));
        QVERIFY(!question.isEmpty());
        session.answerBox(question, qPrintable(answer));
        QVERIFY(session.boxClosed(QStringLiteral("CSV出力")));

        if (csv.isEmpty()) {
            QTest::qWait(500);
            QVERIFY(!QFile::exists(session.csvFile()));
            QVERIFY(session.opened().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
            QCOMPARE(FileBytes(session.csvFile()), csv);
        }
    }

    void shiftedMailIsAskedAboutBeforeTheHandOffToo()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.installCompanion());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(ShiftedOrderMail());

        session.clickCompanion();
        QString question = session.waitForWindow(QStringLiteral("[Orvanetアプリ]"));
        QVERIFY(!question.isEmpty());
        session.answerBox(question, "Escape");
        QVERIFY(session.boxClosed(QStringLiteral("[Orvanetアプリ]")));
        QTest::qWait(500);
        QVERIFY(!QFile::exists(session.dataFolder() + QStringLiteral("/velko.sys")));

        session.clickCompanion();
        question = session.waitForWindow(QStringLiteral("[Orvanetアプリ]"));
        QVERIFY(!question.isEmpty());
        session.answerBox(question, "y");
        QTRY_COMPARE_WITH_TIMEOUT(FileBytes(session.dataFolder() + QStringLiteral("/velko.sys")),
                                  ExpectedFileBytes(QStringLiteral("order-confirmation.handoff.txt")),
                                  kPatience);
    }

    // A value that does not look like its field: asked before writing,
    // although the two readings agree; いいえ writes nothing.
    void wordForAPostalCodeIsAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes: as it is") << QStringLiteral("y") << true;
        QTest::newRow("Enter: yes") << QStringLiteral("Return") << true;
        QTest::newRow("no: nothing") << QStringLiteral("n") << false;
    }

    void wordForAPostalCodeIsAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        DesktopSession session;
        QVERIFY(session.ready());
        const QString pattern = Fixture(QStringLiteral("order-confirmation.pattern.txt"));
        QVERIFY(session.storePattern(pattern));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(WordForPostalCodeMail());

        session.clickExport();
        const QString question = session.waitForWindow(QStringLiteral("CSV出力"));
        QVERIFY(!question.isEmpty());
        session.answerBox(question, qPrintable(answer));
        QVERIFY(session.boxClosed(QStringLiteral("CSV出力")));

        if (written) {
            QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
            const QByteArray csv = FileBytes(session.csvFile());
            QCOMPARE(csv, PositionalCsv(pattern, WordForPostalCodeMail()));
            QVERIFY(
                csv.startsWith(QByteArray::fromStdString(AnsiFileBytes(QStringLiteral("後日連絡します,")))));
        } else {
            QTest::qWait(500);
            QVERIFY(!QFile::exists(session.csvFile()));
            QVERIFY(session.opened().isEmpty());
        }
    }

    // A reply that quotes the order and a forwarded order: the positions are
    // off, so the question comes, and its default answer gives the order's row.
    void quotedAndForwardedMailsGiveTheRowByDefault_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::newRow("quoted reply") << QuotedReplyMail();
        QTest::newRow("forwarded by Gmail") << ForwardedMail();
    }

    void quotedAndForwardedMailsGiveTheRowByDefault()
    {
        QFETCH(QString, mail);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(mail);

        session.clickExport();
        const QString question = session.waitForWindow(QStringLiteral("CSV出力"));
        QVERIFY(!question.isEmpty());
        session.answerBox(question, "Return");
        QVERIFY(session.boxClosed(QStringLiteral("CSV出力")));

        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
    }

    void exportAsksBeforeOverwriting()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(Fixture(QStringLiteral("order-confirmation.mail.txt")));
        session.clickExport();
        QTRY_COMPARE_WITH_TIMEOUT(session.opened().size(), 1, kPatience);
        const QByteArray written = FileBytes(session.csvFile());
        // Code page 932 (山田 is 8E 52 93 63) and CR LF.
        QVERIFY(written.contains("\x8E\x52\x93\x63"));
        QVERIFY(written.endsWith(",\r\n"));

        session.clickExport();
        QString box = session.waitForWindow(QStringLiteral("CSV出力"));
        QVERIFY(!box.isEmpty());
        // A Yes/No box has no answer for Escape, as on Windows: it stays.
        session.answerBox(box, "Escape");
        QTest::qWait(500);
        QCOMPARE(session.waitForWindow(QStringLiteral("CSV出力")), box);

        // The N key answers いいえ(N), as on Japanese Windows.
        session.answerBox(box, "n");
        QVERIFY(session.boxClosed(QStringLiteral("CSV出力")));
        QCOMPARE(session.opened().size(), 1);
        QCOMPARE(FileBytes(session.csvFile()), written);

        QVERIFY(QFile::remove(session.csvFile()));
        QVERIFY(QFile(session.csvFile()).open(QIODevice::WriteOnly));
        session.clickExport();
        box = session.waitForWindow(QStringLiteral("CSV出力"));
        QVERIFY(!box.isEmpty());
        session.answerBox(box, "y"); // はい(Y)
        QTRY_COMPARE_WITH_TIMEOUT(session.opened().size(), 2, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), written);
    }

    void companionNotYetRunningIsStartedInTheInstallFolder()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.installCompanion());
        // A companion that takes its time to open its window, as a real one does.
        session.setEnvironment(QStringLiteral("TELLU_WINDOW_DELAY_MS"), QStringLiteral("1500"));
        session.setEnvironment(QStringLiteral("TELLU_WAIT_MS"), QStringLiteral("1500"));
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(Fixture(QStringLiteral("order-confirmation.mail.txt")));

        session.clickCompanion();

        QTRY_COMPARE_WITH_TIMEOUT(FinishedStandInRecords(session.companionRecords()).size(), 1, kPatience);
        const StandInRecord record = FinishedStandInRecords(session.companionRecords()).first();
        QCOMPARE(record.values(QStringLiteral("argument")), QStringList{QStringLiteral("obrik")});
        QCOMPARE(record.value(QStringLiteral("folder")), session.installFolder());
        // Its window was not there yet when Quilla looked for it: no notice.
        QCOMPARE(record.value(QStringLiteral("notice")), QStringLiteral("none"));
        QCOMPARE(FileBytes(session.dataFolder() + QStringLiteral("/velko.sys")),
                 ExpectedFileBytes(QStringLiteral("order-confirmation.handoff.txt")));
    }

    void runningCompanionReceivesTheNotice()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.installCompanion());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        const QString mainWindow = session.start();
        QVERIFY(!mainWindow.isEmpty());
        session.pasteMail(Fixture(QStringLiteral("order-confirmation.mail.txt")));

        const QString ownRecords = session.companionRecords() + QStringLiteral("-running");
        QVERIFY(QDir().mkpath(ownRecords));
        QProcessEnvironment environment = session.environment();
        environment.insert(QStringLiteral("TELLU_WAIT_MS"), QStringLiteral("20000"));
        RunningStandIn companion(session.installFolder() + QStringLiteral("/tellu.exe"),
                                 session.installFolder(), ownRecords, environment);
        QVERIFY(companion.waitForWindow());

        session.clickCompanion();

        const StandInRecord record = companion.finishedRecord();
        QCOMPARE(record.value(QStringLiteral("data")), QStringLiteral("123_1"));
        QCOMPARE(record.value(QStringLiteral("nul")), QStringLiteral("5"));
        QCOMPARE(record.value(QStringLiteral("cbData")), QStringLiteral("6"));
        QCOMPARE(record.value(QStringLiteral("dwData")), QStringLiteral("0"));
        QCOMPARE(record.value(QStringLiteral("sender")), mainWindow);
        // The hand-off file was in place when the notice arrived.
        QCOMPARE(record.value(QStringLiteral("handoff")), QStringLiteral("copied"));
        QCOMPARE(FileBytes(ownRecords + QStringLiteral("/velko-") + companion.pid() + QStringLiteral(".sys")),
                 ExpectedFileBytes(QStringLiteral("order-confirmation.handoff.txt")));
        // The copy Quilla started found the companion running and ended without a notice.
        for (const StandInRecord& other : FinishedStandInRecords(session.companionRecords())) {
            QVERIFY(!other.contains(QStringLiteral("data")));
        }
    }

    void withoutCompanionItsDownloadPageIsOffered()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(Fixture(QStringLiteral("order-confirmation.mail.txt")));

        session.clickCompanion();

        const QString box = session.waitForWindow(QStringLiteral("[Orvanetアプリ]"));
        QVERIFY(!box.isEmpty());
        session.answerBox(box, "Return"); // はい
        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{QStringLiteral("https://orvanet.example/")},
                                  kPatience);
        QCOMPARE(FileBytes(session.dataFolder() + QStringLiteral("/velko.sys")),
                 ExpectedFileBytes(QStringLiteral("order-confirmation.handoff.txt")));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::OutputsEndToEndTest>(argc, argv);
}

#include "OutputsEndToEndTest.moc"
