// The batch window's label files through the real windows: ラベル用CSV and a
// preset from its menu show the rows as the preset writes them; 要確認 rows
// stay out of the files until the user mends a value or ticks 含める; the
// files go to the desktop, as many as the preset's row limit asks for, each
// byte for byte what each mail read alone gives.

#include "core/LineFile.h"
#include "shipping/LabelFiles.h"
#include "shipping/LabelSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LabelOrders.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/BatchWindow.h"
#include "ui/LabelExportDialog.h"
#include "ui/LabelRowsModel.h"
#include "ui/LabelSettingsDialog.h"
#include "ui/MailTextBox.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <optional>

namespace quilla {

using testing::LabelOrder;
using testing::LabelOrderNumber;

class BatchLabelFilesTest : public QObject
{
    Q_OBJECT

private:
    std::optional<testing::InProcessQuilla> quilla_;
    LabelSettings settings_ = testing::LabelOrderSettings();

    // Starts Quilla with the orders' pattern and the shop's label settings,
    // and pastes an mbox of `orders` on Text1; gives the batch window once it
    // has read them all.
    BatchWindow* batchOf(const std::vector<LabelOrder>& orders)
    {
        const QString data = quilla_->dataFolder();
        QDir().mkpath(data);
        std::u16string pattern;
        for (const std::u16string& line : testing::LabelOrderPatternLines()) {
            pattern += line + u"\r\n";
        }
        const AnsiCodec& codec = quilla_->platform.Codec();
        if (!WriteLineFile((data + QStringLiteral("/zetra.sys")).toStdU16String(), pattern, codec) ||
            !WriteLabelSettings(ToFsPath(UnitsOf(data + QStringLiteral("/zetra-label.sys"))), settings_,
                                codec)) {
            return nullptr;
        }
        if (quilla_->form.Load() != StartUpResult::Running) {
            return nullptr;
        }
        const QString mbox = quilla_->world.root() + QStringLiteral("/orders.mbox");
        QFile file(mbox);
        if (!file.open(QIODevice::WriteOnly) || file.write(testing::LabelOrdersMbox(orders)) <= 0) {
            return nullptr;
        }
        file.close();
        testing::PasteFiles(quilla_->form.findChild<MailTextBox*>(QStringLiteral("Text1")), {mbox});
        if (!QTest::qWaitFor([this] { return quilla_->form.Batch() != nullptr; }, 10000)) {
            return nullptr;
        }
        BatchWindow* batch = quilla_->form.Batch();
        return QTest::qWaitFor([batch] { return batch->Ended(); }, 15000) ? batch : nullptr;
    }

    // Picks `preset` from the menu of ラベル用CSV and runs `inDialog` in the
    // label dialog that opens; a dialog `inDialog` leaves open is closed.
    static void exportLabels(BatchWindow* batch, const QString& preset,
                             std::function<void(LabelExportDialog*)> inDialog)
    {
        testing::WhenPopupShows<QMenu>([preset](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == preset) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        testing::WhenModalShows<LabelExportDialog>([inDialog](LabelExportDialog* dialog) {
            if (QTest::qWaitForWindowExposed(dialog)) {
                inDialog(dialog);
            }
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        QTest::mouseClick(batch->findChild<QPushButton*>(QStringLiteral("labelFiles")), Qt::LeftButton);
    }

    static QString summaryOf(LabelExportDialog* dialog)
    {
        return dialog->findChild<QLabel*>(QStringLiteral("labelSummary"))->text();
    }

    // Clicks デスクトップに書き出す and answers the box that says what was written.
    static QString writeFiles(LabelExportDialog* dialog)
    {
        const auto said = testing::AnswerNextBox(QStringLiteral("OK"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("writeLabelFiles")), Qt::LeftButton);
        return said->answered ? said->text : QString();
    }

    static QString desktop() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

    // The desktop's label files of a preset, by name.
    static QStringList filesOnDesktop(const QString& prefix)
    {
        return QDir(desktop()).entryList({prefix + QStringLiteral("_*.csv")}, QDir::Files, QDir::Name);
    }

    // The files' bytes against the files the orders give read one by one.
    void compareWithOrders(Preset preset, const QStringList& written, const std::vector<LabelOrder>& orders)
    {
        QVERIFY(!written.isEmpty());
        const std::tm writtenAt = testing::TimeOfLabelFileName(written.front());
        const AnsiCodec& codec = quilla_->platform.Codec();
        // The postal code list where the program looks for it, beside this test.
        const FolderPath install = quilla_->platform.InstallFolder();
        const PostalCodeList* postalCodes =
            install.usable ? PostalCodesBeside(ToFsPath(install.path)) : nullptr;
        const std::vector<LabelFile> expected =
            LabelFiles(preset, testing::LabelRowsOf(preset, orders, settings_, writtenAt, codec, postalCodes),
                       writtenAt);
        QCOMPARE(written.size(), static_cast<qsizetype>(expected.size()));
        for (std::size_t at = 0; at < expected.size(); ++at) {
            const QString name = written[static_cast<qsizetype>(at)];
            QCOMPARE(name, ToQString(expected[at].name));
            QVERIFY2(testing::ReadBytes(ToFsPath(UnitsOf(desktop() + u'/' + name))) ==
                         codec.Encode(expected[at].text),
                     qPrintable(name));
        }
    }

private slots:
    void init() { quilla_.emplace(); }

    void cleanup()
    {
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    // 43 mails to Click Post: two files, of 40 and 3 rows.
    void clickPostOfFortyThreeMailsIsTwoFiles()
    {
        std::vector<LabelOrder> orders;
        for (int number = 1; number <= 43; ++number) {
            orders.push_back(LabelOrderNumber(number));
        }
        BatchWindow* batch = batchOf(orders);
        QVERIFY(batch != nullptr);
        QString summary;
        QString said;
        exportLabels(batch, QStringLiteral("クリックポスト"), [&](LabelExportDialog* dialog) {
            summary = summaryOf(dialog);
            said = writeFiles(dialog);
        });
        QCOMPARE(summary, QStringLiteral("43件: OK 43 / 要確認 0 — 書き出す行 43"));
        const QStringList written = filesOnDesktop(QStringLiteral("CLICKPOST"));
        QCOMPARE(written.size(), 2);
        compareWithOrders(Preset::ClickPost, written, orders);
        QCOMPARE(
            said,
            QStringLiteral("デスクトップに書き出しました：\n%1\n%2\n（43行）").arg(written[0], written[1]));
        // The files go to the carrier's program, never to a spreadsheet.
        QVERIFY(quilla_->world.opened().isEmpty());
    }

    // A B2 row whose postal code is not 7 digits stays out until mended in
    // its cell; the value still being typed when Ctrl+S writes is the one written.
    void b2RowToLookAtIsWrittenOnceMended_data()
    {
        QTest::addColumn<bool>("writtenWhileTyping");
        QTest::newRow("mended, then the button") << false;
        QTest::newRow("Ctrl+S in the cell") << true;
    }

    void b2RowToLookAtIsWrittenOnceMended()
    {
        QFETCH(bool, writtenWhileTyping);
        std::vector<LabelOrder> orders = {LabelOrderNumber(1), LabelOrderNumber(2, true),
                                          LabelOrderNumber(3)};
        BatchWindow* batch = batchOf(orders);
        QVERIFY(batch != nullptr);
        QString before;
        QString problem;
        bool includedBefore = true;
        QString after;
        exportLabels(batch, QStringLiteral("B2クラウド"), [&](LabelExportDialog* dialog) {
            before = summaryOf(dialog);
            const LabelRowsModel& model = dialog->Model();
            includedBefore = model.Included(1);
            problem = model.index(1, LabelRowsModel::kStatusColumn).data(Qt::ToolTipRole).toString();
            // The user double-clicks the postal code and types it anew.
            auto* table = dialog->findChild<QTableView*>(QStringLiteral("labelRows"));
            const QModelIndex cell = model.index(1, model.ColumnOfField(Field::PostalCode));
            table->scrollTo(cell);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
            QLineEdit* editor = nullptr;
            if (!QTest::qWaitFor(
                    [&] { return (editor = table->viewport()->findChild<QLineEdit*>()) != nullptr; })) {
                return;
            }
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("100-0001"));
            if (writtenWhileTyping) {
                // Ctrl+S is the dialog's shortcut: it acts once the dialog is the active window, as
                // it is for a user typing in it (on a loaded machine the activation comes late).
                if (!QTest::qWaitForWindowActive(dialog)) {
                    return;
                }
                const auto said = testing::AnswerNextBox(QStringLiteral("OK"));
                QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
                after = said->answered ? summaryOf(dialog) : QString();
                return;
            }
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate takes the value on the next turn of the event loop.
            if (QTest::qWaitFor([&] { return summaryOf(dialog) != before; })) {
                after = summaryOf(dialog);
            }
            writeFiles(dialog);
        });
        QCOMPARE(before, QStringLiteral("3件: OK 2 / 要確認 1 — 書き出す行 2"));
        QVERIFY(!includedBefore);
        QVERIFY2(problem.contains(QStringLiteral("お届け先郵便番号：郵便番号が7桁ではありません")),
                 qPrintable(problem));
        QCOMPARE(after, QStringLiteral("3件: OK 3 / 要確認 0 — 書き出す行 3"));
        orders[1].postalCode = u"100-0001";
        compareWithOrders(Preset::B2, filesOnDesktop(QStringLiteral("B2")), orders);
    }

    // A constant Click Post requires is empty: the label settings open first,
    // saying which; cancelled, no rows are shown and nothing is written.
    void missingConstantOpensTheSettingsFirst()
    {
        settings_.constants[ShopConstant::ItemName].clear();
        BatchWindow* batch = batchOf({LabelOrderNumber(1), LabelOrderNumber(2)});
        QVERIFY(batch != nullptr);
        QString note;
        testing::WhenModalShows<LabelSettingsDialog>([&note](LabelSettingsDialog* dialog) {
            note = dialog->findChild<QLabel*>(QStringLiteral("missingConstants"))->text();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        bool shown = false;
        exportLabels(batch, QStringLiteral("クリックポスト"), [&shown](LabelExportDialog*) { shown = true; });
        QCOMPARE(note, QStringLiteral("クリックポスト のラベルには次の店の定数が必要です：品名"));
        QVERIFY(!shown);
        QVERIFY(filesOnDesktop(QStringLiteral("CLICKPOST")).isEmpty());
    }

    // A 要確認 row ticked deliberately goes into the file as it is; one left unticked does not.
    void tickedRowToLookAtIsWrittenAsItIs()
    {
        const std::vector<LabelOrder> orders = {LabelOrderNumber(1, true), LabelOrderNumber(2),
                                                LabelOrderNumber(3, true)};
        BatchWindow* batch = batchOf(orders);
        QVERIFY(batch != nullptr);
        QString said;
        exportLabels(batch, QStringLiteral("ゆうパックプリントR"), [&](LabelExportDialog* dialog) {
            auto* table = dialog->findChild<QTableView*>(QStringLiteral("labelRows"));
            const QModelIndex tick = dialog->Model().index(0, LabelRowsModel::kIncludeColumn);
            // A tick box is toggled by a click on the box itself, not anywhere in its cell.
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.rect = table->visualRect(tick);
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            const QRect box =
                table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
            said = writeFiles(dialog);
        });
        const QStringList written = filesOnDesktop(QStringLiteral("YUPRI"));
        compareWithOrders(Preset::Yupri, written, {orders[0], orders[1]});
        QVERIFY2(said.endsWith(QStringLiteral("（2行、書き出さなかった行 1）")), qPrintable(said));
    }
};

} // namespace quilla

QTEST_MAIN(quilla::BatchLabelFilesTest)
#include "BatchLabelFilesTest.moc"
