// The pattern proposed from mails in the editor, as a user gets it: mails of
// one form dropped on the editor or picked with "メールから作る", the proposals
// listed beside it, accepted with Ctrl+S, and the saved pattern reading the
// form's other mails.
#include "batch/MailReading.h"
#include "core/LineFile.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/Form2.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace quilla {

using testing::AnswerNextBox;

namespace {

const QString kForm = QStringLiteral(QUILLA_PROPOSAL_FORMS "/01-shop-order-confirmation/");

QString FormFile(const char* name)
{
    return kForm + QString::fromLatin1(name);
}

// How much lighter a colour is than black text on it (WCAG's contrast ratio).
double ContrastWithBlack(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    return (luminance + 0.05) / 0.05;
}

std::u16string Utf8File(const QString& path)
{
    return QString::fromStdString(testing::ReadBytes(path.toStdU16String())).toStdU16String();
}

} // namespace

class ProposalEditorTest : public QObject
{
    Q_OBJECT

private:
    std::optional<testing::InProcessQuilla> quilla_;

    std::filesystem::path patternFile() const
    {
        return (quilla_->dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String();
    }
    Form2* editor() const { return quilla_->form.Editor(); }
    QPlainTextEdit* editorText() const
    {
        return editor()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }
    QTreeWidget* proposalList() const
    {
        return editor()->findChild<QTreeWidget*>(QStringLiteral("ProposalList"));
    }
    // The proposals' panel is made at the first proposal.
    bool proposalsListed() const { return proposalList() != nullptr && proposalList()->isVisible(); }
    // The rows the list shows, in its order.
    QList<QTreeWidgetItem*> shownRows() const
    {
        QList<QTreeWidgetItem*> shown;
        for (int row = 0; row < proposalList()->topLevelItemCount(); ++row) {
            if (!proposalList()->topLevelItem(row)->isHidden()) {
                shown << proposalList()->topLevelItem(row);
            }
        }
        return shown;
    }
    QStringList certainties() const
    {
        QStringList words;
        for (const QTreeWidgetItem* item : shownRows()) {
            words << item->text(2);
        }
        return words;
    }

    // Each row of the list as "field|value|certainty".
    QStringList rows() const
    {
        QStringList listed;
        for (const QTreeWidgetItem* item : shownRows()) {
            listed << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
        }
        return listed;
    }
    // The text each mark in the editor's box stands over, in the order of the marks.
    QStringList markedTexts() const
    {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& mark : editorText()->extraSelections()) {
            texts << mark.cursor.selectedText();
        }
        return texts;
    }
    // The marker of each row's field, as the marks should stand over them.
    QStringList rowMarkers() const
    {
        QStringList markers;
        for (const QTreeWidgetItem* item : shownRows()) {
            markers << QStringLiteral("<--%1-->").arg(item->text(0));
        }
        return markers;
    }
    // Clicks the list's row of `field` and waits for the keyboard in the box.
    void clickRowOf(const QString& field)
    {
        QList<QTreeWidgetItem*> found = shownRows();
        found.removeIf([&field](const QTreeWidgetItem* item) { return item->text(0) != field; });
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(proposalList()->viewport(), Qt::LeftButton, {},
                          proposalList()->visualItemRect(found.front()).center());
        QTRY_COMPARE(QApplication::focusWidget(), editorText());
        QCOMPARE(editorText()->textCursor().selectedText(), QStringLiteral("<--%1-->").arg(field));
    }

    // Opens the editor from the settings button, lets `inside` act in it, and
    // returns once the editor has been hidden again.
    void editWith(std::function<void(Form2*)> inside)
    {
        bool ran = false;
        testing::WhenModalShows<Form2>([&ran, inside](Form2* shown) {
            ran = true;
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            inside(shown);
        });
        QTest::mouseClick(quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(2)")), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(!editor()->isVisible());
    }

    // Drops the files on the editor's text box as a file manager pastes them.
    void dropOnEditor(const QStringList& paths) { testing::PasteFiles(editorText(), paths); }

    // The bytes the editor saves for the person's pattern marked by hand.
    std::string handMarkedPatternBytes() const
    {
        const std::filesystem::path file =
            (quilla_->world.root() + QStringLiteral("/hand.sys")).toStdU16String();
        const std::u16string text = QString::fromStdU16String(Utf8File(FormFile("pattern.txt")))
                                        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                                        .toStdU16String();
        [&] { QVERIFY(WriteLineFile(file, text, quilla_->platform.Codec())); }();
        return testing::ReadBytes(file);
    }

    // One of the form's mails read by the batch with the pattern in effect.
    BatchRow readByBatch(const char* mail)
    {
        const ApplicationState& state = quilla_->form.State();
        const BatchPattern pattern(state.Pattern, state.Markers, quilla_->platform.Codec());
        BatchMail batchMail;
        batchMail.bytes = testing::ReadBytes(FormFile(mail).toStdU16String());
        return ReadBatchMail(batchMail, pattern);
    }

private slots:
    void init()
    {
        quilla_.emplace();
        QDir().mkpath(quilla_->dataFolder());
        testing::WriteBytes(patternFile(), "::>old <--URL-->\r\n");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
    }

    void cleanup()
    {
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    // Three mails dropped, Ctrl+S, はい: the pattern a person marks, byte for
    // byte, which then reads the form's two other mails right.
    void threeMailsDroppedAndAcceptedMakeTheHandMarkedPattern()
    {
        std::shared_ptr<testing::SeenBox> question;
        QStringList listed;
        editWith([&](Form2* shown) {
            dropOnEditor({FormFile("mail1.txt"), FormFile("mail2.txt"), FormFile("mail3.txt")});
            QTRY_VERIFY(proposalsListed());
            listed = rows();
            question = AnswerNextBox(QStringLiteral("はい(Y)"));
            QTest::keyClick(shown, Qt::Key_S, Qt::ControlModifier);
        });
        QVERIFY(question->answered);
        QCOMPARE(question->text, QStringLiteral("この設定を保存し有効にしますか？"));
        QVERIFY(!proposalsListed());
        // In field order, each with the value it replaced in the first mail.
        QCOMPARE(listed.size(), 13);
        QCOMPARE(listed.front(), QStringLiteral("郵便番号|105-0011|確か"));
        QVERIFY(listed.contains(QStringLiteral("氏名１|山田 太郎|確か")));
        QCOMPARE(testing::ReadBytes(patternFile()), handMarkedPatternBytes());

        struct Expected
        {
            const char* mail;
            // mail5 has no 建物名 line: the positional reading slides past it
            // and the row asks for a look, but writes the landmark reading.
            RowStatus status;
            std::vector<std::pair<std::size_t, std::u16string>> values;
        };
        const Expected expected[] = {
            {"mail4.txt",
             RowStatus::Ok,
             {{Field::PostalCode, u"060-0042"},
              {Field::Address1, u"北海道札幌市中央区試験通西2-1"},
              {Field::Address2, u"サンプルマンション805"},
              {Field::Name1, u"佐藤 美咲"},
              {Field::Name2, u"サトウ ミサキ"},
              {Field::Phone1, u"011-555-0404"},
              {Field::MailAddress, u"misaki.sato@example.com"},
              {Field::Data1, u"A-100388"},
              {Field::Data2, u"2026/11/12 22:10"},
              {Field::Data3, u"コンビニ払い"},
              {Field::Data4, u"マグカップ 白"},
              {Field::Data5, u"5"},
              {Field::Memo1, u"10,200"}}},
            {"mail5.txt",
             RowStatus::NeedsLook,
             {{Field::PostalCode, u"812-0011"},
              {Field::Address1, u"福岡県福岡市博多区仮名1-1-1"},
              {Field::Name1, u"高橋 健"},
              {Field::Name2, u"タカハシ ケン"},
              {Field::Phone1, u"092-555-0505"},
              {Field::MailAddress, u"ken@example.jp"},
              {Field::Data1, u"A-100412"},
              {Field::Data2, u"2026/11/20 13:37"},
              {Field::Data3, u"後払い"},
              {Field::Data4, u"コーヒーミル"},
              {Field::Data5, u"1"},
              {Field::Memo1, u"13,400"}}},
        };
        for (const Expected& mail : expected) {
            FieldValues values{};
            for (const auto& [field, value] : mail.values) {
                values[field] = value;
            }
            const BatchRow row = readByBatch(mail.mail);
            QVERIFY2(row.status == mail.status, qPrintable(QString::fromStdU16String(row.reason)));
            QCOMPARE(row.chosen, RowReading::Landmarks);
            for (std::size_t field = 0; field < values.size(); ++field) {
                QCOMPARE(QString::fromStdU16String(row.Written()[field]),
                         QString::fromStdU16String(values[field]));
            }
        }
    }

    // The list follows the text: a row clicked, Delete takes its marker and
    // its row; a row clicked, another field's button turns its marker and its
    // row into that field's; typing in front of the markers moves their marks
    // along. Saved, the text is the pattern with those edits.
    void theListFollowsTheMarkersAsTheUserEditsThem()
    {
        QStringList before;
        QStringList afterDelete;
        QStringList afterButton;
        QStringList afterTyping;
        QStringList marksAfterTyping;
        QStringList markersAfterTyping;
        std::u16string text;
        editWith([&](Form2* shown) {
            dropOnEditor({FormFile("mail1.txt"), FormFile("mail2.txt"), FormFile("mail3.txt")});
            QTRY_VERIFY(proposalsListed());
            before = rows();
            QCOMPARE(markedTexts(), rowMarkers());

            clickRowOf(QStringLiteral("郵便番号"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            afterDelete = rows();
            QCOMPARE(markedTexts(), rowMarkers());

            clickRowOf(QStringLiteral("氏名２"));
            QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("CommandM(%1)").arg(Field::Memo5)),
                              Qt::LeftButton);
            afterButton = rows();
            QCOMPARE(markedTexts(), rowMarkers());

            editorText()->setFocus();
            QTest::keyClick(editorText(), Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClicks(editorText(), QStringLiteral("ab"));
            afterTyping = rows();
            marksAfterTyping = markedTexts();
            markersAfterTyping = rowMarkers();
            text = shown->EditorText();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QCOMPARE(before.size(), 13);
        QCOMPARE(before.front(), QStringLiteral("郵便番号|105-0011|確か"));
        QCOMPARE(afterDelete, before.mid(1));
        const qsizetype name2 = afterDelete.indexOf(QStringLiteral("氏名２|ヤマダ タロウ|確か"));
        QVERIFY(name2 >= 0);
        QStringList turned = afterDelete;
        turned[name2] = QStringLiteral("メモ５行目|ヤマダ タロウ|確か");
        QCOMPARE(afterButton, turned);
        QCOMPARE(afterTyping, turned);
        QCOMPARE(marksAfterTyping, markersAfterTyping);
        QVERIFY(text.starts_with(u"ab"));
        QVERIFY(text.find(u"<--郵便番号-->") == std::u16string::npos);
        QVERIFY(text.find(u"<--氏名２-->") == std::u16string::npos);
        QVERIFY(text.find(u"<--メモ５行目-->") != std::u16string::npos);
    }

    // Ctrl+Z and its redo take the rows along with the markers, as any edit
    // does: "delete F" clicks F's row and presses Delete, "turn F G" clicks
    // F's row and G's field button, "type" types in front of every marker.
    // Then the list is the first one without the rows of `gone`, with the
    // fields of `turned` ("F>G") changed, and each row's marker marked.
    void undoAndRedoTakeTheRowsAlong_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("turned");
        const QString postal = QStringLiteral("delete 郵便番号");
        const QString name = QStringLiteral("delete 氏名１");
        const QString turn = QStringLiteral("turn 氏名２ メモ５行目");
        const QString undo = QStringLiteral("undo");
        const QString redo = QStringLiteral("redo");
        QTest::newRow("a marker deleted, undone")
            << QStringList{postal, undo} << QStringList{} << QStringList{};
        QTest::newRow("a marker deleted, undone, redone")
            << QStringList{postal, undo, redo} << QStringList{QStringLiteral("郵便番号")} << QStringList{};
        QTest::newRow("two deleted, one undone")
            << QStringList{postal, name, undo} << QStringList{QStringLiteral("郵便番号")} << QStringList{};
        QTest::newRow("two deleted, both undone")
            << QStringList{postal, name, undo, undo} << QStringList{} << QStringList{};
        QTest::newRow("two deleted, both undone, one redone")
            << QStringList{postal, name, undo, undo, redo} << QStringList{QStringLiteral("郵便番号")}
            << QStringList{};
        QTest::newRow("deleted, undone, another deleted and undone")
            << QStringList{postal, undo, name, undo} << QStringList{} << QStringList{};
        QTest::newRow("deleted, undone, another deleted, undone, redone")
            << QStringList{postal, undo, name, undo, redo} << QStringList{QStringLiteral("氏名１")}
            << QStringList{};
        QTest::newRow("turned into another field, undone")
            << QStringList{turn, undo} << QStringList{} << QStringList{};
        QTest::newRow("turned into another field, undone, redone")
            << QStringList{turn, undo, redo} << QStringList{}
            << QStringList{QStringLiteral("氏名２>メモ５行目")};
        QTest::newRow("typed in front, deleted, undone")
            << QStringList{QStringLiteral("type"), postal, undo} << QStringList{} << QStringList{};
        QTest::newRow("typed in front, deleted, both undone")
            << QStringList{QStringLiteral("type"), postal, undo, undo} << QStringList{} << QStringList{};
    }

    void undoAndRedoTakeTheRowsAlong()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, turned);
        QStringList before;
        QStringList after;
        QStringList marks;
        QStringList markers;
        editWith([&](Form2* shown) {
            dropOnEditor({FormFile("mail1.txt"), FormFile("mail2.txt"), FormFile("mail3.txt")});
            QTRY_VERIFY(proposalsListed());
            before = rows();
            for (const QString& step : steps) {
                const QStringList words = step.split(u' ');
                if (words[0] == QStringLiteral("delete")) {
                    clickRowOf(words[1]);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                } else if (words[0] == QStringLiteral("turn")) {
                    clickRowOf(words[1]);
                    QList<QPushButton*> buttons = shown->findChildren<QPushButton*>();
                    buttons.removeIf([&words](const QPushButton* button) {
                        return !button->objectName().startsWith(QStringLiteral("CommandM(")) ||
                               button->text() != words[2];
                    });
                    QCOMPARE(buttons.size(), 1);
                    QTest::mouseClick(buttons.front(), Qt::LeftButton);
                } else if (words[0] == QStringLiteral("type")) {
                    editorText()->setFocus();
                    QTest::keyClick(editorText(), Qt::Key_Home, Qt::ControlModifier);
                    QTest::keyClicks(editorText(), QStringLiteral("ab"));
                } else {
                    QTest::keySequence(editorText(), words[0] == QStringLiteral("undo") ? QKeySequence::Undo
                                                                                        : QKeySequence::Redo);
                }
            }
            after = rows();
            marks = markedTexts();
            markers = rowMarkers();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QStringList expected;
        for (const QString& row : before) {
            QString field = row.section(u'|', 0, 0);
            if (gone.contains(field)) {
                continue;
            }
            for (const QString& change : turned) {
                if (change.section(u'>', 0, 0) == field) {
                    field = change.section(u'>', 1);
                }
            }
            expected << field + u'|' + row.section(u'|', 1);
        }
        QCOMPARE(before.size(), 13);
        QCOMPARE(after, expected);
        QCOMPARE(marks, markers);
    }

    // The list's window is as wide as its columns need, where the room beside
    // the editor allows it: every column whole, the editor left uncovered.
    // With less room on either side (the editor in the middle of this screen,
    // the long values of the new-order notice), 項目 and 確かさ still show
    // whole, and a value cut short shows whole in its tooltip.
    void everyColumnOfTheListShows_data()
    {
        QTest::addColumn<bool>("roomBeside"); // the editor moved to the screen's left edge
        QTest::newRow("room beside the editor") << true;
        QTest::newRow("the editor in the middle") << false;
    }

    void everyColumnOfTheListShows()
    {
        QFETCH(bool, roomBeside);
        QList<int> wanted;
        QList<int> given;
        int lastColumnEnd = 0;
        int viewWidth = 0;
        QRect editorFrame;
        QRect panelFrame;
        QStringList values;
        QStringList tips;
        editWith([&](Form2* shown) {
            if (roomBeside) {
                shown->move(shown->screen()->availableGeometry().topLeft());
                QTRY_COMPARE(shown->frameGeometry().topLeft(),
                             shown->screen()->availableGeometry().topLeft());
            }
            const QString form = QStringLiteral(QUILLA_PROPOSAL_FORMS "/02-new-order-notice/");
            dropOnEditor({form + QStringLiteral("mail1.txt"), form + QStringLiteral("mail2.txt"),
                          form + QStringLiteral("mail3.txt")});
            QTRY_VERIFY(proposalsListed());
            QVERIFY(QTest::qWaitForWindowExposed(proposalList()->window()));
            const QAbstractItemView& view = *proposalList();
            const QHeaderView& header = *proposalList()->header();
            for (int column = 0; column < header.count(); ++column) {
                wanted << std::max(view.sizeHintForColumn(column), header.sectionSizeHint(column));
                given << header.sectionSize(column);
            }
            lastColumnEnd = header.sectionViewportPosition(2) + header.sectionSize(2);
            viewWidth = proposalList()->viewport()->width();
            editorFrame = shown->frameGeometry();
            panelFrame = proposalList()->window()->frameGeometry();
            for (const QTreeWidgetItem* item : shownRows()) {
                values << item->text(1);
                tips << item->toolTip(1);
            }
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QVERIFY(lastColumnEnd <= viewWidth);
        for (int column : {0, 2}) {
            QVERIFY(given[column] >= wanted[column]);
        }
        QCOMPARE(values.size(), 15);
        QCOMPARE(tips, values);
        if (roomBeside) {
            QVERIFY(given[1] >= wanted[1]);
            QVERIFY(!panelFrame.intersects(editorFrame));
        }
    }

    // Each proposal is marked by how sure Quilla is, in the box and on its
    // row alike: 確か, たぶん and 不確か each with a background and an
    // underline of its own (two mails of one form give 確か and 不確か,
    // three of another 確か and たぶん), each light enough for black text.
    void eachCertaintyIsMarkedItsOwnWay()
    {
        std::map<QString, QTextCharFormat> byCertainty;
        const auto collect = [&byCertainty, this] {
            const QList<QTextEdit::ExtraSelection> marks = editorText()->extraSelections();
            QCOMPARE(marks.size(), proposalList()->topLevelItemCount());
            for (int row = 0; row < proposalList()->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = proposalList()->topLevelItem(row);
                const QTextCharFormat& format = marks[row].format;
                QCOMPARE(item->background(1).color(), format.background().color());
                const auto [seen, first] = byCertainty.emplace(item->text(2), format);
                QCOMPARE(seen->second.background().color(), format.background().color());
                QCOMPARE(seen->second.underlineStyle(), format.underlineStyle());
            }
        };
        const QString otherForm = QStringLiteral(QUILLA_PROPOSAL_FORMS "/02-new-order-notice/");
        editWith([&](Form2* shown) {
            dropOnEditor({FormFile("mail1.txt"), FormFile("mail2.txt")});
            QTRY_VERIFY(proposalsListed());
            collect();
            dropOnEditor({otherForm + QStringLiteral("mail1.txt"), otherForm + QStringLiteral("mail2.txt"),
                          otherForm + QStringLiteral("mail3.txt")});
            QTRY_COMPARE(proposalList()->topLevelItemCount(), 15);
            collect();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QCOMPARE(byCertainty.size(), std::size_t(3));
        std::set<QRgb> backgrounds;
        std::set<QTextCharFormat::UnderlineStyle> underlines;
        for (const auto& [word, format] : byCertainty) {
            backgrounds.insert(format.background().color().rgb());
            underlines.insert(format.underlineStyle());
            QVERIFY2(ContrastWithBlack(format.background().color()) >= 4.5, qPrintable(word));
        }
        QCOMPARE(backgrounds.size(), std::size_t(3));
        QCOMPARE(underlines.size(), std::size_t(3));
    }

    // An mbox file of three mails of the form dropped alone proposes from
    // each of them, as three files do: their differences make it sure.
    void anMboxFileOfSeveralMailsProposesFromItsMails()
    {
        std::string mbox;
        for (const char* mail : {"mail1.txt", "mail2.txt", "mail3.txt"}) {
            mbox +=
                "From shop@example.jp Mon Nov  2 10:00:00 2026\nContent-Type: text/plain; charset=UTF-8\n\n";
            mbox += testing::ReadBytes(FormFile(mail).toStdU16String()) + "\n";
        }
        const QString file = quilla_->world.root() + QStringLiteral("/orders.mbox");
        testing::WriteBytes(file.toStdU16String(), mbox);
        QStringList words;
        editWith([&](Form2* shown) {
            dropOnEditor({file});
            QTRY_VERIFY(proposalsListed());
            words = certainties();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QCOMPARE(words, QStringList(13, QStringLiteral("確か")));
    }

    // Mails that give no proposal leave the editor's text as it was and say why.
    void mailsThatCannotBeProposedFromAreRefused_data()
    {
        QTest::addColumn<QStringList>("files"); // in the form's folder; "empty.eml" is made empty
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty file among them")
            << QStringList{QStringLiteral("mail1.txt"), QStringLiteral("empty.eml")}
            << QStringLiteral("ファイルを読み込めませんでした\nempty.eml\n空のファイルです");
        QTest::newRow("six mails") << QStringList{QStringLiteral("mail1.txt"), QStringLiteral("mail2.txt"),
                                                  QStringLiteral("mail3.txt"), QStringLiteral("mail4.txt"),
                                                  QStringLiteral("mail5.txt"), QStringLiteral("pattern.txt")}
                                   << QStringLiteral("同じ形式のメールを1通から5通まで選んで下さい");
    }

    void mailsThatCannotBeProposedFromAreRefused()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        QStringList paths;
        for (const QString& file : files) {
            if (file == QStringLiteral("empty.eml")) {
                paths << quilla_->world.root() + u'/' + file;
                testing::WriteBytes(paths.last().toStdU16String(), "");
            } else {
                paths << kForm + file;
            }
        }
        std::shared_ptr<testing::SeenBox> refusal;
        std::u16string kept;
        bool listed = true;
        editWith([&](Form2* shown) {
            refusal = AnswerNextBox(QStringLiteral("OK"));
            dropOnEditor(paths);
            QTRY_VERIFY(refusal->answered);
            kept = shown->EditorText();
            listed = proposalsListed();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QCOMPARE(refusal->text, message);
        QCOMPARE(refusal->icon, QMessageBox::Warning);
        QCOMPARE(kept, u"old <--URL-->\r\n");
        QVERIFY(!listed);
    }

    // One mail picked with "メールから作る": only labels and shapes propose,
    // every proposal unsure and marked in the box; a row clicked selects its
    // marker there.
    void oneMailPickedGivesOnlyUnsureProposals()
    {
        QStringList words;
        int marks = -1;
        QString selected;
        QString firstField;
        editWith([&](Form2* shown) {
            testing::WhenModalShows<QFileDialog>([](QFileDialog* dialog) {
                // The file's name typed where the dialog takes it, then Enter.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                name->setText(FormFile("mail1.txt"));
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("CommandPropose")), Qt::LeftButton);
            QTRY_VERIFY(proposalsListed());
            words = certainties();
            marks = int(editorText()->extraSelections().size());
            QTreeWidgetItem* second = proposalList()->topLevelItem(1);
            firstField = second->text(0);
            QTest::mouseClick(proposalList()->viewport(), Qt::LeftButton, {},
                              proposalList()->visualItemRect(second).center());
            selected = editorText()->textCursor().selectedText();
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        QVERIFY(!words.isEmpty());
        QCOMPARE(words, QStringList(words.size(), QStringLiteral("不確か")));
        QCOMPARE(marks, words.size());
        QCOMPARE(selected, QStringLiteral("<--%1-->").arg(firstField));
        QCOMPARE(testing::ReadBytes(patternFile()), std::string("::>old <--URL-->\r\n"));
    }
};

} // namespace quilla

QTEST_MAIN(quilla::ProposalEditorTest)
#include "ProposalEditorTest.moc"
