// The batch window through the main window: a folder of mails pasted on Text1
// (copied in a file manager) opens it, the table shows each mail's status, a
// key chooses a row's reading, CSVに保存 writes the CSV to the desktop and
// opens it; キャンセル keeps the rows read; a single mail file still goes into
// Text1; several messages a Windows mail program drags open it too.

#include "ui/BatchWindow.h"

#include "app/UserTexts.h"
#include "batch/BatchRow.h"
#include "core/LineFile.h"
#include "core/Utf8Text.h"
#include "core/VirtualFiles.h"
#include "tests/mail/OutlookMessageWriter.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OrderMbox.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/BatchTableModel.h"
#include "ui/MailTextBox.h"
#include "ui/QtText.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <optional>

namespace quilla {

namespace {

const QString kBatchMails = QStringLiteral(QUILLA_BATCH_MAILS);

// The mails' pattern, as the end-to-end tests' order confirmation has it.
std::u16string OrderPattern()
{
    const std::string bytes = testing::ReadBytes(ToFsPath(UnitsOf(QStringLiteral(QUILLA_ORDER_PATTERN))));
    return QString::fromStdU16String(FromUtf8(bytes))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toStdU16String();
}

// A column's texts, top to bottom, as the table shows them.
QStringList ColumnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.index(row, column).data().toString();
    }
    return texts;
}

int ColumnNamed(const QAbstractItemModel& model, const QString& caption)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == caption) {
            return column;
        }
    }
    return -1;
}

// Types `names` into the dialog's name box in `folder` and presses its open
// button, as a user does once the folder's listing has appeared. The dialog
// lists a folder on a thread of its own and turns its button on only for
// names it has listed, so the names go in once the folder is listed, and the
// button is pressed once it is on. They are typed, not selected: selectFile
// leaves the name box alone while it has the focus, which it has whenever the
// window manager has made the dialog active. Rejects the dialog, failing the
// test, when the listing or the button never comes.
void PickInFileDialog(QFileDialog* dialog, const QString& folder, const QString& names)
{
    auto* listing = dialog->findChild<QFileSystemModel*>();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(listing != nullptr && buttons != nullptr && nameBox != nullptr);
    QSignalSpy loaded(listing, &QFileSystemModel::directoryLoaded);
    dialog->setDirectory(folder);
    const QString wanted = QDir(folder).absolutePath();
    const auto listed = [&loaded, &wanted] {
        return std::any_of(loaded.cbegin(), loaded.cend(), [&wanted](const QList<QVariant>& arguments) {
            return QDir(arguments.at(0).toString()).absolutePath() == wanted;
        });
    };
    if (!QTest::qWaitFor(listed, 10000)) {
        dialog->reject();
        QFAIL("the file dialog never listed the folder");
    }
    nameBox->setText(names);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    if (open == nullptr || !QTest::qWaitFor([open] { return open->isEnabled(); }, 10000)) {
        dialog->reject();
        QFAIL("the file dialog's open button stayed off");
    }
    QTest::mouseClick(open, Qt::LeftButton);
}

} // namespace

class BatchWindowTest : public QObject
{
    Q_OBJECT

private:
    std::optional<testing::InProcessQuilla> quilla_;

    QString dataFolder() const { return quilla_->dataFolder(); }

    void startWithPattern(std::u16string_view pattern)
    {
        QDir().mkpath(dataFolder());
        QVERIFY(WriteLineFile((dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String(), pattern,
                              quilla_->platform.Codec()));
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
    }

    MailTextBox* text1() const { return quilla_->form.findChild<MailTextBox*>(QStringLiteral("Text1")); }

    // Copies the paths as a file manager does, and pastes them into Text1 with Ctrl+V.
    void pasteFiles(const QStringList& paths) { testing::PasteFiles(text1(), paths); }

    BatchWindow* openedBatch()
    {
        BatchWindow* batch = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((batch = quilla_->form.Batch()) != nullptr, 10000); }();
        return batch;
    }

    // Clicks the entry `text` of the menu that 一括読み取り opens, once it opens.
    static void chooseFromBatchMenu(const QString& text)
    {
        testing::WhenPopupShows<QMenu>([text](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close(); // no such entry: the test fails on what did not open
        });
    }

    template <typename T = QWidget> static T* control(BatchWindow* batch, const char* name)
    {
        return batch->findChild<T*>(QString::fromLatin1(name));
    }

private slots:
    void init() { quilla_.emplace(); }

    void cleanup()
    {
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    void folderPastedGivesTheStatusesTheChosenReadingAndTheCsv()
    {
        startWithPattern(OrderPattern());
        pasteFiles({kBatchMails});
        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(batch));
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 15000);
        // The box keeps its text: the mails went to the batch.
        QVERIFY(text1()->toPlainText().isEmpty());

        auto* table = control<QTableView>(batch, "rows");
        const QAbstractItemModel& model = *table->model();
        QCOMPARE(ColumnTexts(model, 0),
                 (QStringList{QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("要確認"),
                              QStringLiteral("OK"), QStringLiteral("重複"), QStringLiteral("読めない"),
                              QStringLiteral("項目なし")}));
        QCOMPARE(control<QLabel>(batch, "summary")->text(),
                 QStringLiteral("7通: OK 3 / 要確認 1 / 項目なし 1 / 重複 1 / 読めない 1"));
        const int reason = ColumnNamed(model, QStringLiteral("理由"));
        QCOMPARE(model.index(4, reason).data().toString(), QStringLiteral("1通目と同じメールです"));
        QCOMPARE(model.index(4, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("1通目と同じメールです"));
        QCOMPARE(model.index(5, reason).data().toString(), ToQString(kRowNotMail));
        const int source = ColumnNamed(model, QStringLiteral("ソース"));
        QCOMPARE(model.index(2, source).data().toString(), QStringLiteral("003-order-shifted.utf8-qp.eml"));
        const int from = ColumnNamed(model, QStringLiteral("差出人"));
        QVERIFY2(model.index(0, from).data().toString().contains(QStringLiteral("shop@example.jp")),
                 qPrintable(model.index(0, from).data().toString()));

        // The shifted order shows the landmark reading, its moved values
        // marked, each with the positional value in its tooltip.
        const BatchRow shifted = batch->Model().Row(2);
        std::size_t moved = 0;
        while (moved < kFieldCount && !shifted.differing[moved]) {
            ++moved;
        }
        QVERIFY(moved < kFieldCount);
        const int differingColumn = batch->Model().ColumnOfField(moved);
        QVERIFY(differingColumn > 0);
        const QModelIndex cell = model.index(2, differingColumn);
        QVERIFY(cell.data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush);
        QVERIFY2(cell.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("（見本と同じ位置では")),
                 qPrintable(cell.data(Qt::ToolTipRole).toString()));
        QVERIFY(!model.index(0, differingColumn).data(Qt::BackgroundRole).isValid());

        // P on the selected row writes the values at the sample's places.
        const int reading = ColumnNamed(model, QStringLiteral("使う値"));
        QCOMPARE(model.index(2, reading).data().toString(), ToQString(kReadingLandmarks));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(model.index(2, 0)).center());
        QTest::keyClick(table, Qt::Key_P);
        QCOMPARE(model.index(2, reading).data().toString(), ToQString(kReadingPositions));
        QCOMPARE(model.index(2, differingColumn).data().toString(), ToQString(shifted.positions[moved]));
        // L on an OK row changes nothing: it has no readings to choose from.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(model.index(0, 0)).center());
        QTest::keyClick(table, Qt::Key_L);
        QVERIFY(model.index(0, reading).data().toString().isEmpty());

        // A file of the same name already there is replaced once the user says so.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QDir().mkpath(desktop);
        QStringList candidates;
        for (const int minutes : {0, 1}) {
            const QDateTime at = QDateTime::currentDateTime().addSecs(60 * minutes);
            candidates << desktop + at.toString(QStringLiteral("'/抽出データ_'yyyyMMdd-HHmm'.csv'"));
            testing::WriteBytes(ToFsPath(UnitsOf(candidates.back())), "old");
        }
        const auto replace = testing::AnswerNextBox(QStringLiteral("はい(Y)"));
        QTest::mouseClick(control<QPushButton>(batch, "saveCsv"), Qt::LeftButton);
        QTRY_VERIFY(replace->answered);
        QVERIFY2(replace->text.endsWith(QStringLiteral(".csv 上書きしますか？")), qPrintable(replace->text));
        QTRY_COMPARE(quilla_->world.opened().size(), 1);
        const QString written = quilla_->world.opened().front();
        QVERIFY(candidates.contains(written));
        const std::string expected = testing::ReadBytes(std::filesystem::path(QUILLA_BATCH_CSV));
        QCOMPARE(testing::ReadBytes(ToFsPath(UnitsOf(written))), expected);
    }

    void cancelKeepsTheRowsRead()
    {
        startWithPattern(u"お名前：<--氏名１--> 様");
        const QString mbox = quilla_->world.root() + QStringLiteral("/orders");
        constexpr int kMails = 200000;
        QVERIFY(testing::WriteOrderMbox(ToFsPath(UnitsOf(mbox)), kMails));
        pasteFiles({mbox});
        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        auto* table = control<QTableView>(batch, "rows");
        QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() > 0, 10000);
        QTest::mouseClick(control<QPushButton>(batch, "cancel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 5000);
        const BatchTableModel& kept = batch->Model();
        const int rows = kept.rowCount();
        QVERIFY2(rows > 0 && rows < kMails, qPrintable(QString::number(rows)));
        // The rows kept are the first ones, in order, each read.
        for (int at = 0; at < rows; ++at) {
            const BatchRow row = kept.Row(at);
            QCOMPARE(row.position, static_cast<std::size_t>(at));
            QCOMPARE(row.source.numberInFile, static_cast<std::size_t>(at + 1));
            QCOMPARE(row.status, RowStatus::Ok);
        }
        QCOMPARE(kept.Row(rows - 1).landmarks[Field::Name1], u"山田 " + FromUtf8(std::to_string(rows)));
        QCOMPARE(control<QLabel>(batch, "rate")->text(), ToQString(kBatchCancelled));
        QVERIFY(control<QPushButton>(batch, "saveCsv")->isEnabled());
        QCOMPARE(table->model()->rowCount(), rows);
    }

    // One mail file goes into Text1 as before; an mbox of two mails is a batch.
    void singleMailFileStillGoesIntoTheTextBox()
    {
        startWithPattern(OrderPattern());
        pasteFiles({kBatchMails + QStringLiteral("/001-order.iso2022jp.eml")});
        QTRY_VERIFY(text1()->toPlainText().startsWith(QStringLiteral("山田 太郎 様")));
        QTest::qWait(100);
        QVERIFY(quilla_->form.Batch() == nullptr);
    }

    // 一括読み取り on the toolbar: the files picked in the file dialog.
    void toolbarPictureReadsTheFilesPicked()
    {
        startWithPattern(OrderPattern());
        chooseFromBatchMenu(ToQString(kBatchPickFilesAction));
        QStringList offered;
        testing::WhenModalShows<QFileDialog>([&offered](QFileDialog* dialog) {
            offered = dialog->nameFilters();
            PickInFileDialog(dialog, kBatchMails,
                             QStringLiteral("\"002-order.shiftjis-base64.eml\" \"004-order.eucjp.eml\""));
        });
        auto* picture = quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(9)"));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->toolTip(), ToQString(kBatchToolTip));
        QTest::mouseClick(picture, Qt::LeftButton);
        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 10000);
        QVERIFY(offered.size() == 2 && offered.front().contains(QStringLiteral("*.mbox")));
        QCOMPARE(batch->Model().rowCount(), 2);
        QCOMPARE(batch->Model().Row(0).landmarks[Field::Name1], u"佐藤 花子");
        QCOMPARE(batch->Model().Row(1).landmarks[Field::Name1], u"高橋 美咲");
        QCOMPARE(batch->Model().Row(1).status, RowStatus::Ok);
    }

    // Its second entry: a folder picked in a folder dialog, read as a dropped folder is.
    void toolbarPictureReadsTheFolderPicked()
    {
        startWithPattern(OrderPattern());
        chooseFromBatchMenu(ToQString(kBatchPickFolderAction));
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        testing::WhenModalShows<QFileDialog>([&mode](QFileDialog* dialog) {
            mode = dialog->fileMode();
            PickInFileDialog(dialog, QFileInfo(kBatchMails).path(), QFileInfo(kBatchMails).fileName());
        });
        QTest::mouseClick(quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(9)")), Qt::LeftButton);
        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 10000);
        QCOMPARE(mode, QFileDialog::Directory);
        QCOMPARE(batch->Model().rowCount(), 7);
        QCOMPARE(batch->Model().Row(6).source.file.filename(),
                 std::filesystem::path("007-question.utf8.eml"));
    }

    // Two messages and an Outlook message dragged out of a mail program: the
    // platform hands them over as virtual files under Quilla's own type. Each
    // is a row named by its name; the hand-off of the Outlook message's row
    // reads its bytes again from memory, not from a file of that name.
    void virtualFilesOfAMailProgramOpenTheBatch()
    {
        startWithPattern(OrderPattern());
        const std::string orderText =
            testing::ReadBytes(ToFsPath(UnitsOf(QStringLiteral(QUILLA_ORDER_TEXT))));
        const std::u16string nakamuraText =
            QString::fromStdU16String(FromUtf8(orderText))
                .replace(QStringLiteral("山田 太郎"), QStringLiteral("中村 健一"))
                .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                .toStdU16String();
        const auto batchMail = [](const QString& name) {
            return testing::ReadBytes(ToFsPath(UnitsOf(kBatchMails + QLatin1Char('/') + name)));
        };
        const std::vector<VirtualFile> files{
            {u"ご注文 山田.eml", batchMail(QStringLiteral("001-order.iso2022jp.eml")), false},
            {u"ご注文 佐藤.eml", batchMail(QStringLiteral("002-order.shiftjis-base64.eml")), false},
            {u"ご注文 中村.msg",
             testing::OutlookMessageWriter()
                 .Unicode(testing::msg::kSubject, u"ご注文の確認")
                 .Unicode(testing::msg::kSenderSmtpAddress, u"shop@example.jp")
                 .Unicode(testing::msg::kBody, nakamuraText)
                 .Bytes(),
             false},
        };
        const std::string packed = PackVirtualFiles(files);
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(kVirtualFilesType.data(), kVirtualFilesType.size()),
                      QByteArray(packed.data(), static_cast<qsizetype>(packed.size())));
        QApplication::clipboard()->setMimeData(data);
        text1()->setFocus();
        QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);

        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 10000);
        QVERIFY(text1()->toPlainText().isEmpty());
        auto* table = control<QTableView>(batch, "rows");
        const QAbstractItemModel& model = *table->model();
        QCOMPARE(model.rowCount(), 3);
        const int source = ColumnNamed(model, QStringLiteral("ソース"));
        QCOMPARE(ColumnTexts(model, source),
                 (QStringList{QStringLiteral("ご注文 山田.eml"), QStringLiteral("ご注文 佐藤.eml"),
                              QStringLiteral("ご注文 中村.msg")}));
        QCOMPARE(ColumnTexts(model, 0),
                 (QStringList{QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK")}));
        QCOMPARE(batch->Model().Row(0).landmarks[Field::Name1], u"山田 太郎");
        QCOMPARE(batch->Model().Row(1).landmarks[Field::Name1], u"佐藤 花子");
        QCOMPARE(batch->Model().Row(2).landmarks[Field::Name1], u"中村 健一");

        // No companion is installed beside the test program: the hand-off
        // file is written, and its download offered.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(model.index(2, 0)).center());
        const auto question = testing::AnswerNextBox(QStringLiteral("いいえ(N)"));
        QTest::mouseClick(control<QPushButton>(batch, "sendRow"), Qt::LeftButton);
        QTRY_VERIFY(question->answered);
        const std::string handOff =
            testing::ReadBytes((dataFolder() + QStringLiteral("/velko.sys")).toStdU16String());
        const QStringList lines = QString::fromStdU16String(quilla_->platform.Codec().Decode(handOff))
                                      .split(QStringLiteral("\r\n"));
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines[5], QStringLiteral("中村 健一")); // Field::Name1 on line 6
    }

    void mboxOfTwoMailsOpensTheBatch()
    {
        startWithPattern(OrderPattern());
        pasteFiles({QStringLiteral(QUILLA_TWO_ORDERS_MBOX)});
        BatchWindow* batch = openedBatch();
        QVERIFY(batch != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(batch->Ended(), 10000);
        QCOMPARE(batch->Model().rowCount(), 2);
        QCOMPARE(batch->Model().Row(1).source.numberInFile, std::size_t{2});
        QVERIFY(text1()->toPlainText().isEmpty());
    }
};

} // namespace quilla

QTEST_MAIN(quilla::BatchWindowTest)
#include "BatchWindowTest.moc"
