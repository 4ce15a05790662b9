// Mails as they arrive, through the real program: mail files dropped on
// either window's text box by a real drag source, or copied in a file manager
// and pasted there, read as the text a person reads; files that cannot be
// read refused with a message.

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/XdndDropRun.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

namespace quilla::testing {

namespace {

constexpr int kPatience = 15000; // ms for anything the program does after a click
const QString kEditorTitle = QStringLiteral("Quilla -設定");
const QString kMainTitle = QStringLiteral("Quilla");

// In the editor: inside its text box, the 氏名１ button's middle and the close picture, in twips.
constexpr int kEditorTextLeft = 1200;
constexpr int kEditorTextTop = 2000;
constexpr int kName1Left = 7560 + 1815 / 2;
constexpr int kName1Top = 1440 + 495 / 2;
constexpr int kCloseLeft = 1800;
constexpr int kCloseTop = 360;

QString MailFile(const QString& name)
{
    return QDir(QStringLiteral(QUILLA_MAIL_FIXTURES)).filePath(name);
}

// What a file manager or a mail program drags for a file: its address, and its path as text.
XdndOffers FileDrag(const QString& path)
{
    return {{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n"},
            {QStringLiteral("text/plain"), path.toUtf8()}};
}

} // namespace

class MailFilesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The order mail of the pasted-text tests, saved by a mail program in
    // each character set and transfer encoding: the same row as the text.
    void pastedMailFileGivesTheRowOfItsText_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* encoding : {"iso2022jp", "shiftjis-qp", "utf8-base64", "eucjp"}) {
            QTest::newRow(encoding)
                << QStringLiteral("order-confirmation.%1.eml").arg(QLatin1String(encoding));
        }
    }

    void pastedMailFileGivesTheRowOfItsText()
    {
        QFETCH(QString, file);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        session.pasteFiles({MailFile(file)});

        session.clickExport();

        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
    }

    // Mail files dragged onto the main window from a file manager, and an
    // mbox file as a mail program drags one: the same row as the text.
    void droppedMailFileGivesTheRowOfItsText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("eml") << QStringLiteral("order-confirmation.utf8-base64.eml");
        QTest::newRow("mbox") << QStringLiteral("order-confirmation.evolution.mbox");
    }

    void droppedMailFileGivesTheRowOfItsText()
    {
        QFETCH(QString, file);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());

        XdndDropOutput said;
        QCOMPARE(
            RunXdndDrop(session.screenPointAtTwips(QString(), 1200, 1600), FileDrag(MailFile(file)), &said),
            kXdndDropped);
        session.clickExport();

        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
    }

    // Text dragged from a browser comes with HTML beside it: the text is
    // taken, as before.
    void droppedTextWithHtmlBesideItIsTakenAsText()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        const QString mail = Fixture(QStringLiteral("order-confirmation.mail.txt"));

        const XdndOffers drag{
            {QStringLiteral("text/html"), QByteArrayLiteral("<table><tr><td>x</td></tr></table>")},
            {QStringLiteral("text/plain"), mail.toUtf8()}};
        QCOMPARE(RunXdndDrop(session.screenPointAtTwips(QString(), 1200, 1600), drag), kXdndDropped);
        session.clickExport();

        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        QCOMPARE(FileBytes(session.csvFile()), ExpectedFileBytes(QStringLiteral("order-confirmation.csv")));
    }

    // A pattern made in the editor from a sample mail file reads another
    // customer's mail of the same form, from a file in another character set.
    void patternMadeFromAMailFileReadsAnotherMailOfTheForm()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(!session.start().isEmpty());
        const QString question = session.waitForWindow(kMainTitle);
        QVERIFY(!question.isEmpty());
        session.answerBox(question, "y");
        const QString editor = session.waitForWindow(kEditorTitle);
        QVERIFY(!editor.isEmpty());

        // The sample dropped from a file manager onto the editor's text box.
        QCOMPARE(RunXdndDrop(session.screenPointAtTwips(editor, kEditorTextLeft, kEditorTextTop),
                             FileDrag(MailFile(QStringLiteral("order-confirmation.iso2022jp.eml")))),
                 kXdndDropped);
        session.clickInWindowAtTwips(editor, kEditorTextLeft, kEditorTextTop);
        // The customer's name on the line "お名前：山田 太郎 様", without " 様".
        QStringList keys{QStringLiteral("ctrl+Home")};
        for (int line = 0; line < 14; ++line) {
            keys << QStringLiteral("Down");
        }
        keys << QStringLiteral("Home");
        for (int character = 0; character < 4; ++character) {
            keys << QStringLiteral("Right");
        }
        keys << QStringLiteral("shift+End") << QStringLiteral("shift+Left") << QStringLiteral("shift+Left");
        session.pressKeys(editor, keys);
        session.clickInWindowAtTwips(editor, kName1Left, kName1Top);
        session.clickInWindowAtTwips(editor, kCloseLeft, kCloseTop);
        const QString save = session.waitForWindow(kEditorTitle, 2);
        QVERIFY(!save.isEmpty());
        session.answerBox(save, "y");
        QTRY_VERIFY_WITH_TIMEOUT(session.boxClosed(kEditorTitle), kPatience);

        const QString marked =
            Fixture(QStringLiteral("order-confirmation.mail.txt"))
                .replace(QStringLiteral("お名前：山田 太郎 様"), QStringLiteral("お名前：<--氏名１--> 様"));
        const QByteArray stored =
            QByteArray::fromStdString(IconvAnsiCodec().Encode(StoredPattern(marked).toStdU16String()));
        QCOMPARE(FileBytes(session.patternFile()), stored);

        QVERIFY(session.followMainWindow());
        session.pasteFiles({MailFile(QStringLiteral("another-order.shiftjis-alternative.eml"))});
        session.clickExport();
        QTRY_COMPARE_WITH_TIMEOUT(session.opened(), QStringList{session.csvFile()}, kPatience);
        const QByteArray row = FileBytes(session.csvFile());
        QVERIFY2(row.contains(QByteArray::fromStdString(IconvAnsiCodec().Encode(u"佐藤 花子,"))),
                 row.constData());
        QCOMPARE(row, PositionalCsv(marked,
                                    Fixture(QStringLiteral("order-confirmation.mail.txt"))
                                        .replace(QStringLiteral("山田 太郎"), QStringLiteral("佐藤 花子"))));
    }

    // What cannot be read is said in a box over the window it was pasted
    // into, and the text box keeps its text: the export then has no mail.
    void unreadableFileIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("picture") << QStringLiteral("picture.png");
        QTest::newRow("Outlook message") << QStringLiteral("outlook.msg");
    }

    void unreadableFileIsRefusedWithAMessage()
    {
        QFETCH(QString, file);
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        QTemporaryDir folder;
        const QString copy = folder.filePath(file);
        QVERIFY(QFile::copy(QDir(QStringLiteral(QUILLA_MAIL_FILE_FIXTURES)).filePath(file), copy));
        session.pasteFiles({copy});

        const QString box = session.waitForWindow(kMainTitle);
        QVERIFY(!box.isEmpty());
        session.answerBox(box, "Return");
        QTRY_VERIFY_WITH_TIMEOUT(session.boxClosed(kMainTitle), kPatience);

        session.clickExport();
        const QString noMail = session.waitForWindow(kMainTitle);
        QVERIFY(!noMail.isEmpty());
        session.answerBox(noMail, "Return");
        QVERIFY(!QFile::exists(session.csvFile()));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::MailFilesEndToEndTest>(argc, argv);
}

#include "MailFilesEndToEndTest.moc"
