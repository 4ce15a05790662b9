// What the text boxes do with what is dropped or pasted on them, below the
// drop itself: Qt hands the box the drop's or the clipboard's data, which the
// tests make here. Among them the virtual files that Windows mail programs
// drag, in the form Qt gives the first on Windows and in the form the
// platform gives them all.

#include "ui/MailTextBox.h"

#include "app/UserTexts.h"
#include "core/Utf8Text.h"
#include "core/VirtualFiles.h"
#include "core/WholeFile.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace quilla::testing {

namespace {

const QString kFixtures = QStringLiteral(QUILLA_MAIL_FILE_FIXTURES);

class DroppedOnBox : public MailTextBox
{
public:
    using MailTextBox::canInsertFromMimeData;
    using MailTextBox::insertFromMimeData;
    using MailTextBox::MailTextBox;
};

QString Fixture(const QString& name)
{
    return kFixtures + QLatin1Char('/') + name;
}

// The text a fixture must give, as the box holds it ("\n" line ends).
QString ExpectedText(const QString& name)
{
    std::string bytes;
    ReadFileContents(ToFsPath(UnitsOf(Fixture(name + QStringLiteral(".expected.txt")))), bytes);
    return QString::fromStdU16String(FromUtf8(bytes)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QMimeData* Files(const QStringList& names)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& name : names) {
        urls.append(QUrl::fromLocalFile(Fixture(name)));
    }
    data->setUrls(urls);
    return data;
}

} // namespace

class MailTextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        box_ = std::make_unique<DroppedOnBox>(dialogs_, u"Quilla", nullptr);
        box_->setPlainText(QStringLiteral("前のメール\n2行目"));
        box_->show();
        dialogs_.shown.clear();
    }

    void cleanup() { box_.reset(); }

    // Plain text goes in where the caret is, as in any text box.
    void plainTextIsInsertedAtTheCaret()
    {
        QMimeData text;
        text.setText(QStringLiteral("挿入"));
        text.setHtml(QStringLiteral("<p>別の形</p>"));
        QTextCursor cursor = box_->textCursor();
        cursor.setPosition(2);
        box_->setTextCursor(cursor);
        box_->insertFromMimeData(&text);
        QCOMPARE(box_->toPlainText(), QStringLiteral("前の挿入メール\n2行目"));
    }

    // A mail file replaces the text, and undo brings the earlier text back.
    void mailFileReplacesTheTextUndoably()
    {
        std::unique_ptr<QMimeData> file(Files({QStringLiteral("iso2022jp-nec-extensions.eml")}));
        QVERIFY(box_->canInsertFromMimeData(file.get()));
        box_->insertFromMimeData(file.get());
        QCOMPARE(box_->toPlainText(), ExpectedText(QStringLiteral("iso2022jp-nec-extensions")));
        QCOMPARE(box_->textCursor().position(), 0);
        box_->undo();
        QCOMPARE(box_->toPlainText(), QStringLiteral("前のメール\n2行目"));
        QTest::qWait(50);
        QVERIFY(dialogs_.shown.empty());
    }

    // What Windows mail programs drag: the message as the contents of a
    // file that exists only in the drag.
    void virtualFileOfAMailProgramIsReadAsAMail()
    {
        std::string message;
        QVERIFY(ReadFileContents(
                    ToFsPath(UnitsOf(Fixture(QStringLiteral("shift-jis-order-confirmation.eml")))), message)
                    .ok);
        QMimeData drag;
        drag.setData(QStringLiteral("application/x-qt-windows-mime;value=\"FileGroupDescriptorW\""),
                     QByteArray(596, '\0'));
        drag.setData(QStringLiteral("application/x-qt-windows-mime;value=\"FileContents\""),
                     QByteArray::fromStdString(message));
        QVERIFY(box_->canInsertFromMimeData(&drag));
        box_->insertFromMimeData(&drag);
        QCOMPARE(box_->toPlainText(), ExpectedText(QStringLiteral("shift-jis-order-confirmation")));
    }

    // The same through the platform's type for all the virtual files of a
    // drop: one is read as a mail; of several, without a batch to take them,
    // the first, with a note; one too large is refused with the reason.
    void virtualFilesUnderQuillasTypeAreReadAsMails_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tooLarge");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("note");
        const QString order = ExpectedText(QStringLiteral("shift-jis-order-confirmation"));
        const QString kept = QStringLiteral("前のメール\n2行目");
        QTest::newRow("one") << 1 << false << order << QString();
        QTest::newRow("two") << 2 << false << order << ToQString(kOnlyFirstFile);
        QTest::newRow("too large") << 1 << true << kept << ToQString(kFileTooLarge);
    }

    void virtualFilesUnderQuillasTypeAreReadAsMails()
    {
        QFETCH(int, count);
        QFETCH(bool, tooLarge);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        std::string message;
        QVERIFY(ReadFileContents(
                    ToFsPath(UnitsOf(Fixture(QStringLiteral("shift-jis-order-confirmation.eml")))), message)
                    .ok);
        std::vector<VirtualFile> files(
            static_cast<std::size_t>(count),
            VirtualFile{u"ご注文.eml", tooLarge ? std::string() : message, tooLarge});
        const std::string packed = PackVirtualFiles(files);
        QMimeData drag;
        drag.setData(QString::fromLatin1(kVirtualFilesType.data(), kVirtualFilesType.size()),
                     QByteArray(packed.data(), static_cast<qsizetype>(packed.size())));
        QVERIFY(box_->canInsertFromMimeData(&drag));
        box_->insertFromMimeData(&drag);
        QCOMPARE(box_->toPlainText(), expected);
        if (note.isEmpty()) {
            QCoreApplication::processEvents(); // a note would come once the drop is over
            QVERIFY(dialogs_.shown.empty());
            return;
        }
        QTRY_COMPARE(dialogs_.shown.size(), std::size_t{1});
        QCOMPARE(ToQString(dialogs_.shown[0].text), note);
    }

    void htmlAloneBecomesItsText()
    {
        QMimeData page;
        page.setHtml(QStringLiteral("<table><tr><td>お名前</td><td>山田 太郎</td></tr></table><p>以上</p>"));
        QVERIFY(box_->canInsertFromMimeData(&page));
        box_->moveCursor(QTextCursor::End);
        box_->insertFromMimeData(&page);
        QCOMPARE(box_->toPlainText(), QStringLiteral("前のメール\n2行目お名前\t山田 太郎\n以上"));
    }

    // The first of several mails, and the first of several files, with a note.
    void onlyTheFirstIsReadAndTheUserIsTold_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("note");
        QTest::newRow("mbox") << QStringList{QStringLiteral("two-orders.mbox")}
                              << QStringLiteral("two-orders.mbox") << ToQString(FirstOfSeveralMails(2));
        QTest::newRow("two files") << QStringList{QStringLiteral("us-ascii-order.eml"),
                                                  QStringLiteral("utf8-quoted-printable.eml")}
                                   << QStringLiteral("us-ascii-order") << ToQString(kOnlyFirstFile);
    }

    void onlyTheFirstIsReadAndTheUserIsTold()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        std::unique_ptr<QMimeData> data(Files(files));
        box_->insertFromMimeData(data.get());
        QCOMPARE(box_->toPlainText(), ExpectedText(expected));
        QTRY_COMPARE(dialogs_.shown.size(), std::size_t{1});
        QCOMPARE(ToQString(dialogs_.shown[0].text), note);
        QVERIFY(dialogs_.shown[0].icon == MessageIcon::Information);
    }

    // What cannot be read leaves the text as it was and says why, in a box
    // titled like the window.
    void unreadableDropKeepsTheText_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QTest::newRow("picture") << QUrl::fromLocalFile(Fixture(QStringLiteral("picture.png"))).toString()
                                 << ToQString(kNotMailOrText);
        QTest::newRow("Outlook") << QUrl::fromLocalFile(Fixture(QStringLiteral("outlook.msg"))).toString()
                                 << ToQString(kOutlookMessageFile);
        QTest::newRow("empty") << QUrl::fromLocalFile(Fixture(QStringLiteral("empty.eml"))).toString()
                               << ToQString(kEmptyFile);
        QTest::newRow("mail program")
            << QStringLiteral("mailbox:///home/user/Mail/Inbox?number=12") << ToQString(kMailInMailProgram);
        QTest::newRow("IMAP") << QStringLiteral("imap-message://user@imap.example.jp/INBOX#42")
                              << ToQString(kMailInMailProgram);
    }

    void unreadableDropKeepsTheText()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        QMimeData data;
        data.setUrls({QUrl(url)});
        data.setText(url); // as mail programs offer it too
        box_->insertFromMimeData(&data);
        QTRY_COMPARE(dialogs_.shown.size(), std::size_t{1});
        QCOMPARE(ToQString(dialogs_.shown[0].text), message);
        QCOMPARE(ToQString(dialogs_.shown[0].title), QStringLiteral("Quilla"));
        QVERIFY(dialogs_.shown[0].icon == MessageIcon::Warning);
        QCOMPARE(box_->toPlainText(), QStringLiteral("前のメール\n2行目"));
    }

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<DroppedOnBox> box_;
};

} // namespace quilla::testing

QTEST_MAIN(quilla::testing::MailTextBoxTest)
#include "MailTextBoxTest.moc"
