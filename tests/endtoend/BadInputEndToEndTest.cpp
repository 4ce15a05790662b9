// Bad input and faults through the real program, as a user meets them: a
// huge paste, a damaged pattern file found at start-up, a companion that
// starts and never opens its window.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/StandInRecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000;               // ms for anything the program does after a click
constexpr int kHugeIdle = 30000;               // ms without any work on a 50 MiB mail: a hang
constexpr qint64 kHugeMail = qint64{50} << 20; // bytes of UTF-16 text

// The order-confirmation mail with its list of ordered items grown until the
// text is `bytes` long in UTF-16 (as Text1 holds it, CR LF line ends). The
// fields all stand before the list, so the CSV is the fixture's.
QString GrownOrderMail(qsizetype bytes)
{
    const QString item = QStringLiteral("商品名：有機緑茶 100g × 2、数量 1、小計 1,620円\n");
    QString mail = Fixture(QStringLiteral("order-confirmation.mail.txt"));
    // Each LF becomes CR LF in Text1.
    const auto crLfUnits = [](const QString& text) { return text.size() + text.count(QLatin1Char('\n')); };
    const qsizetype itemUnits = crLfUnits(item);
    qsizetype units = crLfUnits(mail);
    mail.reserve(bytes / 2);
    for (; units < bytes / 2; units += itemUnits) {
        mail += item;
    }
    return mail;
}

} // namespace

class BadInputEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // Pasted through the X clipboard, as a user pastes a mail's body: the test
    // process owns the selection and hands it over in increments (INCR).
    void hugePasteIsExportedAndTheWindowStillCloses()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        const QString mail = GrownOrderMail(kHugeMail);

        QElapsedTimer clock;
        clock.start();
        session.pasteMail(mail);
        session.clickExport(); // handled once the paste is in
        // However long a loaded machine takes, as long as Quilla is at work.
        QVERIFY(session.waitWhileWorking([&] { return session.opened() == QStringList{session.csvFile()}; },
                                         kHugeIdle));
        const qint64 elapsed = clock.elapsed();
        const qint64 peakKiB = session.peakResidentKiB();
        qInfo("%lld MiB pasted and exported in %lld ms; peak RSS %lld KiB", kHugeMail >> 20, elapsed,
              peakKiB);

        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
        // The whole mail reached the extraction: the scratch copy holds every line.
        const LineFileContents scratch = ReadLineFile(
            std::filesystem::path(session.dataFolder().toStdString()) / "zetra.tmp", IconvAnsiCodec());
        QVERIFY(scratch.status.ok);
        const std::vector<std::u16string> expected = LinesOf(mail);
        QCOMPARE(scratch.lines.size(), expected.size());
        QVERIFY(scratch.lines == expected);
        // About ten bytes for each byte of the mail (docs/reliability.md); a
        // copy of the text per line or per character would go far beyond.
        QVERIFY2(peakKiB > 0 && peakKiB < kHugeMail / 1024 * 20, qPrintable(QString::number(peakKiB)));

        QVERIFY(session.closeMainWindow());
        QVERIFY(session.exitedNormally(kPatience));
    }

    void damagedPatternFileAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("pattern"); // empty: a folder stands in its place
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QByteArray>("csv"); // empty: the no-pattern warning, no CSV
        // The key that answers the question about a mail of another shape; empty: no question.
        QTest::addColumn<QString>("shapeAnswer");

        const QString order = Fixture(QStringLiteral("order-confirmation.mail.txt"));
        QByteArray junk;
        for (int value = 0; value < 512; ++value) {
            junk.append(static_cast<char>(value));
        }
        // One line, no marker: no field is defined, the row is empty.
        QTest::newRow("binary junk") << junk << order << QByteArray("\r\n") << QString();
        // The markers do not survive the code page: no field defined.
        QTest::newRow("not code page 932")
            << StoredPattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))).toUtf8() << order
            << QByteArray("\r\n") << QString();
        // LF line ends: one line whose LFs are characters, so the name's column
        // counts the first line and its LF, and its trail the LF at the end.
        // The mail lacks the name's lead-in, so Quilla asks; No keeps the positions.
        QTest::newRow("no CR LF") << QByteArray::fromStdString(
                                         IconvAnsiCodec().Encode(u"::>ご注文\n::>お名前：<--氏名１--> 様\n"))
                                  << QStringLiteral("ご注文のお客様：山田太郎 様。\n")
                                  << QByteArray::fromStdString(AnsiFileBytes(QStringLiteral("山田太郎,\n")))
                                  << QStringLiteral("n");
        // A million lines after the marked sample: loaded whole, cut as usual.
        QTest::newRow("a million lines")
            << QByteArray::fromStdString(IconvAnsiCodec().Encode(
                   StoredPattern(Fixture(QStringLiteral("order-confirmation.pattern.txt")) +
                                 QStringLiteral("－\n").repeated(1'000'000))
                       .toStdU16String()))
            << order << ExpectedFileBytes(QStringLiteral("order-confirmation.csv")) << QString();
        QTest::newRow("a folder in its place") << QByteArray() << order << QByteArray() << QString();
    }

    void damagedPatternFileAtStartUp()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(QString, mail);
        QFETCH(QByteArray, csv);
        QFETCH(QString, shapeAnswer);
        DesktopSession session;
        QVERIFY(session.ready());
        if (pattern.isEmpty()) {
            QVERIFY(QDir().mkdir(session.patternFile()));
        } else {
            QFile file(session.patternFile());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pattern) == pattern.size());
        }

        QVERIFY(!session.start().isEmpty());
        if (pattern.isEmpty()) {
            // No pattern: the offer to make one first, declined.
            const QString question = session.waitForWindow(QStringLiteral("Quilla"));
            QVERIFY(!question.isEmpty());
            session.answerBox(question, "n");
            QVERIFY(session.boxClosed(QStringLiteral("Quilla")));
        }
        session.pasteMail(mail);
        session.clickExport();
        if (!shapeAnswer.isEmpty()) {
            const QString question = session.waitForWindow(QStringLiteral("CSV出力"));
            QVERIFY(!question.isEmpty());
            session.answerBox(question, qPrintable(shapeAnswer));
            QVERIFY(session.boxClosed(QStringLiteral("CSV出力")));
        }

        if (csv.isEmpty()) {
            const QString warning = session.waitForWindow(QStringLiteral("Quilla"));
            QVERIFY(!warning.isEmpty());
            session.answerBox(warning, "Return");
            QVERIFY(session.boxClosed(QStringLiteral("Quilla")));
            QVERIFY(!QFile::exists(session.csvFile()));
            QVERIFY(QFileInfo(session.patternFile()).isDir());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
            QCOMPARE(FileBytes(session.csvFile()), csv);
            QVERIFY(FileBytes(session.patternFile()) == pattern); // read, never written
        }
        QVERIFY(session.opened().size() <= 1);
    }

    // The companion starts but opens its window only long after Quilla's
    // patience (2 s) has run out, then listens for the notice a while.
    void companionThatNeverOpensItsWindowIsNotWaitedFor()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.installCompanion());
        session.setEnvironment(QStringLiteral("TELLU_WINDOW_DELAY_MS"), QStringLiteral("8000"));
        session.setEnvironment(QStringLiteral("TELLU_WAIT_MS"), QStringLiteral("1000"));
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteMail(Fixture(QStringLiteral("order-confirmation.mail.txt")));

        QElapsedTimer clock;
        clock.start();
        session.clickCompanion();
        session.clickExport();
        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        qInfo("hand-off to a windowless companion, then an export: %lld ms", clock.elapsed());
        // Quilla went on while the companion still had no window.
        const QDir records(session.companionRecords());
        QVERIFY(records.entryList({QStringLiteral("ready-*")}, QDir::Files).isEmpty());
        QCOMPARE(records.entryList({QStringLiteral("started-*")}, QDir::Files).size(), 1);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
        QCOMPARE(FileBytes(session.dataFolder() + QStringLiteral("/velko.sys")),
                 ExpectedFileBytes(QStringLiteral("order-confirmation.handoff.txt")));

        // Its window, once open, never gets a notice.
        QTRY_COMPARE_WITH_TIMEOUT(FinishedStandInRecords(session.companionRecords()).size(), 1, kPatience);
        const StandInRecord record = FinishedStandInRecords(session.companionRecords()).first();
        QCOMPARE(record.values(QStringLiteral("argument")), QStringList{QStringLiteral("obrik")});
        QCOMPARE(record.value(QStringLiteral("notice")), QStringLiteral("none"));

        QVERIFY(session.closeMainWindow());
        QVERIFY(session.exitedNormally(kPatience));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::BadInputEndToEndTest>(argc, argv);
}

#include "BadInputEndToEndTest.moc"
