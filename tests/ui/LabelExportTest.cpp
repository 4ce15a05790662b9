// The single export's label files, driven through the main window as a user
// drives it: the right-click menu on the export picture, the format a left
// click writes, the 要確認 question and the label settings dialog. Real
// windows under Xvfb, real menus, real message boxes.
#include "core/LineFile.h"
#include "shipping/LabelSettings.h"
#include "tests/shipping/LabelTestData.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/LabelSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>
#include <optional>

namespace quilla {

using testing::AnswerNextBox;

namespace {

// The pattern file the program is started with: fixed text around placeholders marked <--…-->, one
// per line, joined with CRLF.
constexpr std::u16string_view kPattern = u"〒<--郵便番号-->\r\n"
                                         u"<--住所１行目-->\r\n"
                                         u"お名前：<--氏名１-->\r\n"
                                         u"電話：<--TEL１-->";

// Builds mail text that matches kPattern line for line: the same fixed prefixes (〒, お名前：, 電話：), LF
// between lines, and `name` in the name slot. Only the name changes between tests, so the expected
// rows differ only there.
QString Mail(const QString& name)
{
    return QStringLiteral("〒100-0001\n東京都千代田区千代田1-1\nお名前：%1\n電話：03-1234-5678").arg(name);
}

// Resolved by QStandardPaths from the environment TemporaryWorld sets, so each test's exports land
// on the desktop of its own temporary HOME.
QString Desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// The desktop's files whose names match `pattern`.
QStringList DesktopFiles(const QString& pattern)
{
    // Returns bare file names, not paths, so callers prepend Desktop() before reading a file.
    return QDir(Desktop()).entryList({pattern}, QDir::Files);
}

// Clicks the entry `text` of the popup menu named `name` once it shows, and
// runs `then` first (to wait for what the click opens).
void ChooseFromMenu(const QString& name, const QString& text, const std::function<void()>& then = {})
{
    // The finder gives back the popup only when its object name matches, so while a nested menu is
    // awaited, the outer menu that is still showing is ignored. The watch polls from the event
    // loop, which is why every test arms it before the right click that opens the menu.
    testing::WhenShows<QMenu>(
        [name] {
            QWidget* popup = QApplication::activePopupWidget();
            return popup != nullptr && popup->objectName() == name ? popup : nullptr;
        },
        [text, then](QMenu* menu) {
            // Matched on the exact action text, mnemonic marks included, unlike the message box
            // helpers.
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    // `then` runs before the click, so a watch for a submenu is armed before the
                    // click opens it.
                    if (then) {
                        then();
                    }
                    // Clicks the centre of the action's rectangle, as a user would, rather than
                    // triggering the action directly.
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close(); // no such entry: the test fails on what did not happen
        });
}

// Types `text` into `edit` as a Japanese input method hands it over: the
// composed text committed at the cursor.
void Type(QLineEdit* edit, const QString& text)
{
    // Focus first, so the edit takes the commit as it would from a real input method.
    edit->setFocus();
    // A commit string alone, with no preedit, inserts the whole text at the cursor in one event
    // instead of key by key.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

} // namespace

class LabelExportTest : public QObject
{
    Q_OBJECT

private:
    // Optional, so init builds a fresh program and world for each test and data row, and a test
    // can reset and rebuild it mid-way to simulate a restart.
    std::optional<testing::InProcessQuilla> quilla_;

    QString dataFolder() const { return quilla_->dataFolder(); }
    std::filesystem::path settingsFile() const
    {
        // Converted through UTF-16, so a data folder path with non-Latin characters stays intact.
        return std::filesystem::path(dataFolder().toStdU16String()) / kLabelSettingsFileName;
    }

    // zetra.sys is written in the platform's codec before Load, and the window must be exposed
    // before any test clicks on its widgets.
    void startWithPattern()
    {
        QDir().mkpath(dataFolder());
        QVERIFY(WriteLineFile((dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String(), kPattern,
                              quilla_->platform.Codec()));
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
    }

    void storeSettings(const LabelSettings& settings)
    {
        // mkpath because the data folder may not exist yet when a test stores settings before
        // anything else has created it.
        QDir().mkpath(dataFolder());
        QVERIFY(WriteLabelSettings(settingsFile(), settings, quilla_->platform.Codec()));
    }

    static LabelSettings shopSettings()
    {
        // Only the shop constants are set; everything else, the left-click format included, keeps
        // its default.
        LabelSettings settings;
        settings.constants = testing::TestShop();
        return settings;
    }

    QWidget* exportPicture() const { return quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(8)")); }

    void dropMail(const QString& name)
    {
        quilla_->form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(Mail(name));
    }

    // A right click on the export picture, through the window as the system delivers it.
    void rightClickExport()
    {
        QWidget* picture = exportPicture();
        // mapTo turns the picture's centre into form coordinates, because the click goes to the
        // window handle, which takes window coordinates.
        QTest::mouseClick(quilla_->form.windowHandle(), Qt::RightButton, {},
                          picture->mapTo(&quilla_->form, picture->rect().center()));
    }

    // The label file text for one row of B2, dated as its name says, with
    // the shop's customer number in column 1 when given.
    std::string expectedB2(const QString& fileName, const std::u16string& customerNumber = {}) const
    {
        // The name is "B2_" and then eight date digits, so mid(3, 8) takes exactly those digits.
        // For "B2_ABCDEFGH-hhmm.csv" the date cell becomes "ABCD/EF/GH".
        const QString day = fileName.mid(3, 8);
        const std::u16string date =
            (day.left(4) + u'/' + day.mid(4, 2) + u'/' + day.mid(6, 2)).toStdU16String();
        std::u16string header;
        // The header line is the B2 layout's captions in order, comma-joined with no leading
        // comma.
        for (const ColumnLayout& column : LayoutOf(Preset::B2).columns) {
            header += (header.empty() ? u"" : u",") + std::u16string(column.caption);
        }
        // The whole file is encoded in the platform codec. Note how the row reflects the changes
        // the box reports: the postal code has lost its hyphen (1000001), and the name 山田太郎 is
        // stored without 様, which sits in column 18.
        return quilla_->platform.Codec().Encode(header + u"\r\n" +
                                                testing::Line(97, {{1, customerNumber},
                                                                   {2, u"0"},
                                                                   {5, date},
                                                                   {9, u"03-1234-5678"},
                                                                   {11, u"1000001"},
                                                                   {12, u"東京都千代田区千代田1-1"},
                                                                   {16, u"山田太郎"},
                                                                   {18, u"様"},
                                                                   {20, u"052-123-4567"},
                                                                   {22, u"4600008"},
                                                                   {23, u"愛知県名古屋市中区栄1-2-3"},
                                                                   {25, u"クイラ商店"},
                                                                   {28, u"雑貨"},
                                                                   {40, u"052123456701"},
                                                                   {42, u"01"}}));
    }

private slots:
    void init() { quilla_.emplace(); }

    void cleanup()
    {
        // Runs before the reset, so timers left by a failed test are deleted and cannot act on the
        // next test's windows, and any modal still open is hidden while its form still exists.
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    void rightClickB2WritesTheLabelFileAndNamesIt()
    {
        startWithPattern();
        storeSettings(shopSettings());
        dropMail(QStringLiteral("山田太郎 様"));
        // Both waits are armed before the right click, because the menu and then the box show
        // while that click is still being handled.
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("B2クラウド"));
        const auto changes = AnswerNextBox(QStringLiteral("OK"));
        rightClickExport();

        QVERIFY(changes->answered);
        QCOMPARE(changes->title, QStringLiteral("CSV出力"));
        QCOMPARE(changes->icon, QMessageBox::Information);
        QVERIFY(changes->text.startsWith(QStringLiteral("デスクトップに書き出しました：\nB2_")));
        QVERIFY(
            changes->text.contains(QStringLiteral("B2クラウド のラベルに書くため、次のように直しました：")));
        QVERIFY(changes->text.contains(QStringLiteral("お届け先郵便番号：ハイフンを外しました")));
        QVERIFY(changes->text.contains(QStringLiteral("お届け先名：敬称「様」を敬称欄に移しました")));
        const QStringList written = DesktopFiles(QStringLiteral("B2_*.csv"));
        QCOMPARE(written.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^B2_\\d{8}-\\d{4}\\.csv$")).match(written[0]).hasMatch());
        const QString path = Desktop() + u'/' + written[0];
        // The expected text takes its date from the written name, so the check does not depend on
        // when the test runs.
        QCOMPARE(testing::ReadBytes(path.toStdU16String()), expectedB2(written[0]));
        // Not opened: it goes to the carrier's program, not to a spreadsheet.
        QVERIFY(quilla_->world.opened().isEmpty());
        // Only the B2 file is written; the Quilla CSV export does not run for this menu entry.
        QVERIFY(!QFile::exists(Desktop() + QStringLiteral("/抽出データ.csv")));
    }

    // A name too long for クリックポスト's one name column makes the row
    // 要確認: the user is told why and asked; only はい writes it.
    void unsureRowIsWrittenOnlyWhenTheUserSaysYes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        // Buttons are named as shown, with their "(Y)"/"(N)" suffix; only the & mark is stripped
        // before comparing.
        QTest::newRow("いいえ writes nothing") << QStringLiteral("いいえ(N)") << false;
        QTest::newRow("はい writes the row") << QStringLiteral("はい(Y)") << true;
    }

    void unsureRowIsWrittenOnlyWhenTheUserSaysYes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        startWithPattern();
        storeSettings(shopSettings());
        const QString longName = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末");
        dropMail(longName);
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("クリックポスト"));
        // Two boxes in turn: the question, then the result box. On いいえ the second never shows, so
        // its watch stays pending until cleanup deletes it.
        const auto boxes = testing::AnswerBoxesInTurn({answer, QStringLiteral("OK")});
        rightClickExport();

        const auto& question = boxes.front();
        QVERIFY(question->answered);
        QCOMPARE(question->title, QStringLiteral("CSV出力"));
        QCOMPARE(question->icon, QMessageBox::Warning);
        // The order of the button list is checked too, so はい must come first.
        QCOMPARE(question->buttons, (QStringList{QStringLiteral("はい(Y)"), QStringLiteral("いいえ(N)")}));
        QVERIFY(question->text.startsWith(QStringLiteral("クリックポスト のラベルは要確認です。")));
        // The name has 22 characters against a limit of 20, which is why the row needs a look.
        QVERIFY(
            question->text.contains(QStringLiteral("お届け先氏名：全角20文字に収まりません（全角22文字）")));
        QVERIFY(question->text.endsWith(QStringLiteral("このまま書きますか？")));
        const QStringList files = DesktopFiles(QStringLiteral("CLICKPOST_*.csv"));
        if (!written) {
            QVERIFY(files.isEmpty());
            QVERIFY(quilla_->world.opened().isEmpty());
            return;
        }
        QCOMPARE(files.size(), 1);
        const std::string bytes = testing::ReadBytes((Desktop() + u'/' + files[0]).toStdU16String());
        // Only the end of the file is compared. The address comes out with full-width digits and
        // dash (千代田１－１), and 様 has its own column.
        QVERIFY(bytes.ends_with(quilla_->platform.Codec().Encode(
            u"\r\n1000001," + longName.toStdU16String() + u",様,東京都千代田区千代田１－１,,,,雑貨\r\n")));
        QVERIFY(boxes.back()->answered);
        // The result box names the file it wrote.
        QVERIFY(boxes.back()->text.contains(files[0]));
        QVERIFY(quilla_->world.opened().isEmpty());
    }

    // The format chosen for the left click is stored with the label settings;
    // choosing Quilla CSV again gives back today's file.
    void clickFormatMakesTheLeftClickWriteThatFormat()
    {
        startWithPattern();
        storeSettings(shopSettings());
        dropMail(QStringLiteral("山田太郎"));
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("左クリックで書く形式"), [] {
            ChooseFromMenu(QStringLiteral("clickFormats"), QStringLiteral("クリックポスト"));
        });
        // This right click only stores the choice: the settings file now carries ClickPost with
        // the shop constants unchanged, and no CSV has been written yet.
        rightClickExport();
        const LabelSettingsRead stored = ReadLabelSettings(settingsFile(), quilla_->platform.Codec());
        QVERIFY(stored.problem.empty());
        QVERIFY(stored.settings.clickFormat == Preset::ClickPost);
        QVERIFY(stored.settings.constants.values == testing::TestShop().values);
        QVERIFY(DesktopFiles(QStringLiteral("*.csv")).isEmpty());

        // Armed before the left click, because the left click now writes ClickPost and reports it
        // in a box.
        const auto changes = AnswerNextBox(QStringLiteral("OK"));
        QTest::mouseClick(exportPicture(), Qt::LeftButton);
        QVERIFY(changes->answered);
        QCOMPARE(DesktopFiles(QStringLiteral("*.csv")).size(), 1);
        // The left-click file is named with a _01 suffix and is the only CSV on the desktop.
        QCOMPARE(DesktopFiles(QStringLiteral("CLICKPOST_*_01.csv")).size(), 1);

        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("左クリックで書く形式"), [] {
            ChooseFromMenu(QStringLiteral("clickFormats"), QStringLiteral("Quilla CSV（抽出データ.csv）"));
        });
        rightClickExport();
        // No box is armed here: the Quilla CSV path writes 抽出データ.csv directly.
        QTest::mouseClick(exportPicture(), Qt::LeftButton);
        QCOMPARE(
            testing::ReadBytes((Desktop() + QStringLiteral("/抽出データ.csv")).toStdU16String()),
            quilla_->platform.Codec().Encode(u"100-0001,東京都千代田区千代田1-1,山田太郎,03-1234-5678,\r\n"));
        // QTRY_ because the stub xdg-open runs as a separate process, so its log may be written
        // only after the click returns.
        QTRY_COMPARE(quilla_->world.opened(), QStringList{Desktop() + QStringLiteral("/抽出データ.csv")});
    }

    // A constant the preset requires is empty: the settings dialog opens once,
    // saying which; saved, the file is written with it; cancelled, nothing.
    void missingConstantOpensTheSettingsOnce_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    void missingConstantOpensTheSettingsOnce()
    {
        // No settings are stored, so every shop constant is empty when the export starts.
        QFETCH(bool, save);
        startWithPattern();
        dropMail(QStringLiteral("山田太郎"));
        QString note;
        testing::WhenModalShows<LabelSettingsDialog>([&](LabelSettingsDialog* dialog) {
            // The note is read before anything is typed, so it shows what the dialog opened with.
            note = dialog->findChild<QLabel*>(QStringLiteral("missingConstants"))->text();
            auto* itemName = dialog->findChild<QLineEdit*>(QStringLiteral("constant(5)"));
            // constant(5) is the field the file reads back as ItemName.
            Type(itemName, QStringLiteral("雑貨"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("クリックポスト"));
        const auto changes = AnswerNextBox(QStringLiteral("OK"));
        rightClickExport();

        // Only a saved dialog leads to a written file and its box. After Cancel no box shows, so
        // answered stays false.
        QCOMPARE(changes->answered, save);
        QCOMPARE(note, QStringLiteral("クリックポスト のラベルには次の店の定数が必要です：品名"));
        const QStringList files = DesktopFiles(QStringLiteral("CLICKPOST_*.csv"));
        if (!save) {
            QVERIFY(files.isEmpty());
            // A cancelled dialog writes no settings file, since none existed before.
            QVERIFY(!std::filesystem::exists(settingsFile()));
            return;
        }
        QVERIFY(ReadLabelSettings(settingsFile(), quilla_->platform.Codec())
                    .settings.constants[ShopConstant::ItemName] == u"雑貨");
        QCOMPARE(files.size(), 1);
        const std::string bytes = testing::ReadBytes((Desktop() + u'/' + files[0]).toStdU16String());
        QVERIFY(bytes.ends_with(quilla_->platform.Codec().Encode(u",雑貨\r\n")));
        QVERIFY(quilla_->world.opened().isEmpty());
    }

    // The dialog from the menu saves the constants and the reading; a new
    // start over the same data folder shows them again and writes them.
    void settingsDialogSavesAndARestartReadsThemBack()
    {
        startWithPattern();
        testing::WhenModalShows<LabelSettingsDialog>([](LabelSettingsDialog* dialog) {
            const LabelSettings shop = shopSettings();
            for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("constant(%1)").arg(constant));
                // Cleared first, so the typed value replaces anything shown rather than being
                // appended to it.
                edit->clear();
                Type(edit, QString::fromStdU16String(shop.constants.values[constant]));
            }
            auto* reading = dialog->findChild<QComboBox*>(QStringLiteral("reading(b2)"));
            reading->setCurrentIndex(reading->findText(QStringLiteral("データ３")));
            auto* column = dialog->findChild<QComboBox*>(QStringLiteral("column(b2)"));
            // Picking the column makes columnField(b2) edit that column's source, here TEL１.
            column->setCurrentIndex(column->findText(QStringLiteral("1 お客様管理番号")));
            auto* field = dialog->findChild<QComboBox*>(QStringLiteral("columnField(b2)"));
            field->setCurrentIndex(field->findText(QStringLiteral("TEL１")));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("ラベルの設定…"));
        rightClickExport();
        // The bytes are copied out before the reset, because the reset deletes the temporary world
        // and its folder.
        const std::string stored = testing::ReadBytes(settingsFile());
        QVERIFY(!stored.empty());

        // The restart: a new program whose data folder holds the stored file.
        quilla_.reset();
        // The new world has a new temporary root, so the stored bytes are written into the new
        // data folder before the program loads.
        quilla_.emplace();
        QDir().mkpath(dataFolder());
        testing::WriteBytes(settingsFile(), stored);
        startWithPattern();

        QStringList shown;
        QString readingShown;
        QString columnFieldShown;
        QStringList mappingShown;
        testing::WhenModalShows<LabelSettingsDialog>([&](LabelSettingsDialog* dialog) {
            for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
                shown << dialog->findChild<QLineEdit*>(QStringLiteral("constant(%1)").arg(constant))->text();
            }
            readingShown = dialog->findChild<QComboBox*>(QStringLiteral("reading(b2)"))->currentText();
            auto* column = dialog->findChild<QComboBox*>(QStringLiteral("column(b2)"));
            // The column has to be picked again here, because columnField(b2) shows the field of
            // the selected column.
            column->setCurrentIndex(column->findText(QStringLiteral("1 お客様管理番号")));
            columnFieldShown =
                dialog->findChild<QComboBox*>(QStringLiteral("columnField(b2)"))->currentText();
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("mapping(b2)"));
            for (int row = 0; row < table->rowCount(); ++row) {
                mappingShown << table->item(row, 0)->text() + u'=' + table->item(row, 1)->text();
            }
            // Rejected, so the restarted program's settings stay as they were read.
            dialog->reject();
        });
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("ラベルの設定…"));
        rightClickExport();
        QStringList expected;
        for (const std::u16string& value : shopSettings().constants.values) {
            expected << QString::fromStdU16String(value);
        }
        QCOMPARE(shown, expected);
        QCOMPARE(readingShown, QStringLiteral("データ３"));
        QCOMPARE(columnFieldShown, QStringLiteral("TEL１"));
        QVERIFY(mappingShown.contains(QStringLiteral("お客様管理番号=TEL１")));
        // Each mapping row is recorded as "column caption=source".
        QVERIFY(mappingShown.contains(QStringLiteral("お届け先名(ｶﾅ)=読み：データ３")));

        // The restarted program writes them: B2's kana column from データ３ is
        // empty for this pattern, the shop's columns are filled, TEL１ is the
        // customer number.
        dropMail(QStringLiteral("山田太郎 様"));
        ChooseFromMenu(QStringLiteral("exportFormats"), QStringLiteral("B2クラウド"));
        const auto changes = AnswerNextBox(QStringLiteral("OK"));
        rightClickExport();
        QVERIFY(changes->answered);
        const QStringList written = DesktopFiles(QStringLiteral("B2_*.csv"));
        QCOMPARE(written.size(), 1);
        // The only difference from the first B2 test is the customer number: TEL１'s value,
        // 03-1234-5678, now fills column 1.
        QCOMPARE(testing::ReadBytes((Desktop() + u'/' + written[0]).toStdU16String()),
                 expectedB2(written[0], u"03-1234-5678"));
    }
};

} // namespace quilla

// Creates the QApplication and runs each private slot, with init and cleanup around every test and
// every data row.
QTEST_MAIN(quilla::LabelExportTest)
#include "LabelExportTest.moc"
