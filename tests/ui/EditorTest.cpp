// The pattern editor driven as a user drives it: field buttons at the caret,
// the empty-editor warning, closing with the save question, reloading, and a
// pattern file that cannot be written.
#include "core/LineFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/Form2.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <optional>

namespace quilla {

using testing::AnswerNextBox;

// Each test slot starts from init with a fresh in-process Quilla whose zetra.sys holds
// oldPattern_. Cleanup closes any dialog still open before destroying that instance.
class EditorTest : public QObject
{
    Q_OBJECT

private:
    // Kept in an optional so that init can emplace a new instance for every test and cleanup can
    // reset it.
    std::optional<testing::InProcessQuilla> quilla_;
    // Written to the pattern file before each test. Tests that expect no save compare the file
    // with these exact bytes. The editor shows it without the leading "::>" (see
    // closingAsksAndSavesOnYesOnly).
    const std::string oldPattern_ = "::>old <--URL-->\r\n";

    QString dataFolder() const { return quilla_->dataFolder(); }
    std::filesystem::path patternFile() const
    {
        // Converted to UTF-16 so that std::filesystem gets the data folder's name whole, even if
        // it is not ASCII.
        return (dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String();
    }

    // The editor already exists while hidden, so editorLooksAsDesigned can inspect it before it is
    // ever shown.
    Form2* editor() const { return quilla_->form.Editor(); }
    QPlainTextEdit* editorText() const
    {
        return editor()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }
    QWidget* editorControl(const QString& name) const { return editor()->findChild<QWidget*>(name); }
    QPushButton* fieldButton(Field field) const
    {
        // The buttons are found by the object name "CommandM(n)", where n is the integer value of
        // the Field enumerator. Enumerator values and button indices must therefore stay in step.
        return editor()->findChild<QPushButton*>(QStringLiteral("CommandM(%1)").arg(static_cast<int>(field)));
    }

    // Opens the editor from the settings button, lets `inside` act in it, and
    // returns once the editor has been hidden again.
    void editWith(std::function<void(Form2*)> inside)
    {
        // Set inside the callback, so the check after the click proves that the editor really
        // appeared and `inside` ran.
        bool ran = false;
        // Registered before the click, because the editor is handled as a modal and the click only
        // comes back once it has been hidden.
        testing::WhenModalShows<Form2>([&ran, inside](Form2* shown) {
            ran = true;
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            inside(shown);
        });
        // Image1(2) on the main form is the settings button that opens the editor.
        QTest::mouseClick(quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(2)")), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(!editor()->isVisible());
    }

    // Places the anchor at `start` and moves the position with KeepAnchor, so that [start,
    // start+length) is selected. A length of 0 leaves only a caret at `start`.
    void select(int start, int length)
    {
        QTextCursor cursor = editorText()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        editorText()->setTextCursor(cursor);
    }

private slots:
    void init()
    {
        quilla_.emplace();
        QDir().mkpath(dataFolder());
        // Raw bytes, not written through the codec; oldPattern_ is plain ASCII.
        testing::WriteBytes(patternFile(), oldPattern_);
        // Load must report Running. The later checks on State().Pattern rely on the pattern it
        // read from this file.
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
    }

    void cleanup()
    {
        // Runs before reset, so that a failed check inside a modal callback leaves no dialog open
        // when the instance is destroyed.
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    void editorLooksAsDesigned()
    {
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Quilla -設定"));
        QCOMPARE(editor()->size(), QSize(730, 516));
        QVERIFY(!editor()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!editor()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal cache keys mean the editor uses the main form's own icon, not a copy of it.
        QCOMPARE(editor()->windowIcon().cacheKey(), quilla_->form.windowIcon().cacheKey());
        QCOMPARE(fieldButton(Field::Name1)->text(), QStringLiteral("氏名１"));
        QCOMPARE(fieldButton(Field::Name1)->toolTip(), QStringLiteral("<--氏名１-->"));
        QCOMPARE(fieldButton(Field::Data10)->text(), QStringLiteral("データ"));
        QCOMPARE(fieldButton(Field::Data10)->toolTip(), QStringLiteral("<--データ１０-->"));
        QCOMPARE(fieldButton(Field::Memo1)->geometry(), QRect(504, 312, 201, 25));
        auto* title = editor()->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(title->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // The requested family is the name set on the label. The family actually resolved has to
        // be a CJK JP font that stands in for it.
        QVERIFY(QFontInfo(title->font()).family().contains(QStringLiteral("CJK JP")));
        editWith([title](Form2* shown) {
            // Label1 sizes itself to its caption once the editor shows: all of it is visible.
            QCOMPARE(title->pos(), QPoint(24, 72));
            QCOMPARE(title->size(), title->sizeHint());
            QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance(title->text()));
            // With the text cleared no marker is left, so closing asks no save question (compare
            // the "no marker" and "new page" rows).
            shown->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->clear();
            shown->close();
        });
    }

    void fieldButtonPutsTheMarkerAtTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        // "件名\n" is 3 characters and "お名前：" is 4 more, so index 7 is where the 4-character name
        // 山田太郎 starts. With (7, 4) the name is replaced; with (7, 0) the marker goes in before it.
        const QString mail = QStringLiteral("件名\nお名前：山田太郎 様");
        QTest::newRow("selection in the middle")
            << mail << 7 << 4 << QStringLiteral("件名\r\nお名前：<--氏名１--> 様");
        QTest::newRow("caret in the middle")
            << mail << 7 << 0 << QStringLiteral("件名\r\nお名前：<--氏名１-->山田太郎 様");
        // A selection that begins at 0 is not replaced: the marker goes in before it, and 件名
        // survives.
        QTest::newRow("selection at the start stays")
            << mail << 0 << 2 << QStringLiteral("<--氏名１-->件名\r\nお名前：山田太郎 様");
        QTest::newRow("caret at the end")
            << mail << int(mail.size()) << 0 << QStringLiteral("件名\r\nお名前：山田太郎 様<--氏名１-->");
    }

    void fieldButtonPutsTheMarkerAtTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        editWith([&](Form2* shown) {
            editorText()->setPlainText(text);
            select(start, length);
            QTest::mouseClick(fieldButton(Field::Name1), Qt::LeftButton);
            // EditorText gives line breaks as CRLF, while the widget's cursor positions count each
            // break as one character.
            QCOMPARE(shown->EditorText(), expected.toStdU16String());
            // The caret stands right after the marker, where typing would have left it.
            const int markerEnd = start + int(QStringLiteral("<--氏名１-->").size());
            QCOMPARE(editorText()->textCursor().position(), markerEnd);
            QVERIFY(!editorText()->textCursor().hasSelection());
            editorText()->clear();
            shown->close();
        });
    }

    void twoClicksInsertTheMarkerTwice()
    {
        editWith([&](Form2* shown) {
            editorText()->setPlainText(QStringLiteral("URL:"));
            select(4, 0);
            QTest::mouseClick(fieldButton(Field::Url), Qt::LeftButton);
            // The second marker goes where the first one left the caret, so the two markers stand
            // side by side.
            QTest::mouseClick(fieldButton(Field::Url), Qt::LeftButton); // the caret is after the first marker
            QCOMPARE(shown->EditorText(), u"URL:<--URL--><--URL-->");
            editorText()->clear();
            shown->close();
        });
    }

    // Marking a field far down a long sample keeps the view where the user
    // scrolled it, and Ctrl+Z takes the marker out again in one step.
    void markingKeepsTheViewAndUndoesInOneStep()
    {
        editWith([&](Form2* shown) {
            QStringList lines;
            for (int line = 1; line <= 300; ++line) {
                // Padding to three digits gives every line the same shape, "NNN行目：値NNN", so
                // "250行目：" occurs only once.
                lines << QStringLiteral("%1行目：値%1").arg(line, 3, 10, QLatin1Char('0'));
            }
            const QString sample = lines.join(QLatin1Char('\n'));
            editorText()->setPlainText(sample);
            // The 6 characters of "250行目：" are skipped, which puts the caret just before 値250.
            const int value250 = int(sample.indexOf(QStringLiteral("250行目：")) + 6);
            select(value250, 0);
            QScrollBar* down = editorText()->verticalScrollBar();
            // Scrolled down but short of the maximum, so a jump to either end would change the
            // value checked below.
            down->setValue(down->maximum() - 20); // the caret's line in view, not at the top
            const int scrolled = down->value();
            QVERIFY(scrolled > 0);

            QTest::mouseClick(fieldButton(Field::Name1), Qt::LeftButton);
            QVERIFY(shown->EditorText().find(u"250行目：<--氏名１-->値250") != std::u16string::npos);
            // An unchanged scroll value shows that the insertion did not move the view.
            QCOMPARE(down->value(), scrolled);
            // The caret stands 9 characters on, right after the marker.
            QCOMPARE(editorText()->textCursor().position(), value250 + 9);

            editorText()->setFocus();
            QTest::keyClick(editorText(), Qt::Key_Z, Qt::ControlModifier);
            // A single Ctrl+Z must bring back the whole sample. The insertion therefore has to be
            // one undo step.
            QCOMPARE(editorText()->toPlainText(), sample);
            editorText()->clear();
            shown->close();
        });
    }

    // Escape on the save question answers nothing: the question stays, and
    // the marks are there for the answer the user means.
    void escapeOnTheSaveQuestionKeepsTheWork()
    {
        bool stayed = false;
        editWith([&](Form2* shown) {
            editorText()->setPlainText(QStringLiteral("お名前：<--氏名１-->"));
            testing::WhenModalShows<QMessageBox>([&stayed](QMessageBox* box) {
                // To the default button, whence an unused key goes on to the box.
                QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Escape);
                // Gives a close that Escape might have triggered time to be processed before
                // visibility is checked.
                QTest::qWait(100);
                stayed = box->isVisible() && QApplication::activeModalWidget() == box;
                // Answering yes lets the save go ahead, which the file check after editWith
                // confirms.
                AnswerNextBox(QStringLiteral("はい(Y)"));
            });
            QTest::mouseClick(editorControl(QStringLiteral("Image1(0)")), Qt::LeftButton);
            QVERIFY(!shown->isVisible());
        });
        QVERIFY(stayed);
        // The saved form is the text with "::>" in front and a CRLF at the end, encoded by the
        // platform's codec.
        QCOMPARE(testing::ReadBytes(patternFile()),
                 quilla_->platform.Codec().Encode(u"::>お名前：<--氏名１-->\r\n"));
    }

    void fieldButtonOnAnEmptyEditorWarnsAndOpensTheManual()
    {
        std::shared_ptr<testing::SeenBox> warning;
        bool minimised = false;
        editWith([&](Form2* shown) {
            editorText()->clear();
            warning = AnswerNextBox(QStringLiteral("OK"));
            // Clicking a field button with nothing to mark brings up the warning instead of
            // inserting a marker.
            QTest::mouseClick(fieldButton(Field::PostalCode), Qt::LeftButton);
            minimised = shown->isMinimized();
            QCOMPARE(shown->EditorText(), u"");
            // Restored first, because the warning left the editor minimised.
            shown->showNormal();
            shown->close();
        });
        QVERIFY(warning->answered);
        QCOMPARE(warning->title, QStringLiteral("Quilla -設定"));
        QCOMPARE(
            warning->text,
            QStringLiteral("先にサンプルメールをドラッグ＆ドロップして下さい\n詳しくは説明書をご覧下さい"));
        QCOMPARE(warning->icon, QMessageBox::Warning);
        QVERIFY(minimised);
        const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/zetra.htm");
        // Retried until it holds: the manual, zetra.htm next to the executable, may be handed to
        // the outside world only after the click returns.
        QTRY_COMPARE(quilla_->world.opened(), QStringList{manual});
    }

    void closingAsksAndSavesOnYesOnly_data()
    {
        QTest::addColumn<QString>("text");
        // Even for an empty answer, "いいえ(N)" is queued at the close, so an unexpected question
        // cannot block. `answered` must then stay false.
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<bool>("saved");
        QTest::newRow("marker, yes") << QStringLiteral("お名前：<--氏名１--> 様\n住所,１")
                                     << QStringLiteral("はい(Y)") << true;
        QTest::newRow("marker, no") << QStringLiteral("お名前：<--氏名１--> 様")
                                    << QStringLiteral("いいえ(N)") << false;
        // Even an unfinished "<--" makes closing ask the save question.
        QTest::newRow("partial marker, yes")
            << QStringLiteral("abc <--") << QStringLiteral("はい(Y)") << true;
        QTest::newRow("no marker") << QStringLiteral("お名前：山田") << QString() << false;
        QTest::newRow("new page") << QString() << QString() << false;
    }

    void closingAsksAndSavesOnYesOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        std::shared_ptr<testing::SeenBox> question;
        std::u16string loadedText;
        editWith([&](Form2* shown) {
            loadedText = shown->EditorText();
            // Image1(3) empties the editor to a new page. It is clicked after loadedText has
            // recorded what the editor opened with.
            QTest::mouseClick(editorControl(QStringLiteral("Image1(3)")), Qt::LeftButton); // new page
            editorText()->setPlainText(text);
            // The answer is queued before the click on Image1(0), because the question box is
            // modal.
            question = AnswerNextBox(answer.isEmpty() ? QStringLiteral("いいえ(N)") : answer);
            QTest::mouseClick(editorControl(QStringLiteral("Image1(0)")), Qt::LeftButton);
        });
        QCOMPARE(loadedText, u"old <--URL-->\r\n");
        QCOMPARE(question->answered, !answer.isEmpty());
        if (question->answered) {
            QCOMPARE(question->title, QStringLiteral("Quilla -設定"));
            QCOMPARE(question->text, QStringLiteral("この設定を保存し有効にしますか？"));
            QCOMPARE(question->icon, QMessageBox::NoIcon);
        }
        const std::string expected =
            saved ? quilla_->platform.Codec().Encode(EscapeLineText(
                        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdU16String()))
                  : oldPattern_;
        QCOMPARE(testing::ReadBytes(patternFile()), expected);
        // Whatever the answer, the pattern is reloaded from the file.
        const auto& pattern = quilla_->form.State().Pattern;
        if (saved && text.contains(QStringLiteral("氏名"))) {
            QCOMPARE(pattern.FieldLine[Field::Name1], 1);
            QCOMPARE(pattern.FieldColumn[Field::Url], 0);
        } else if (!saved) {
            QCOMPARE(pattern.PatternLines, std::vector<std::u16string>{u"old <--URL-->"});
            // Reloaded from the unchanged file: in "old <--URL-->" the marker follows the 4
            // characters "old ", so it is at column 5.
            QCOMPARE(pattern.FieldColumn[Field::Url], 5);
        }
    }

    void closeBoxAsksLikeTheSaveButton()
    {
        std::shared_ptr<testing::SeenBox> question;
        editWith([&](Form2* shown) {
            editorText()->setPlainText(QStringLiteral("<--TEL１-->"));
            question = AnswerNextBox(QStringLiteral("はい(Y)"));
            shown->close();
        });
        QVERIFY(question->answered);
        // Checked against literal bytes rather than the codec, so that the stored encoding of the
        // full-width digit is held fixed.
        QCOMPARE(testing::ReadBytes(patternFile()), std::string("::><--TEL\x82\x50-->\r\n"));
        QCOMPARE(quilla_->form.State().Pattern.FieldLine[Field::Phone1], 1);
    }

    void escapeDoesNotCloseTheEditor()
    {
        editWith([&](Form2* shown) {
            // The editor ignores Escape and stays open.
            QTest::keyClick(shown, Qt::Key_Escape);
            QVERIFY(shown->isVisible());
            // The loaded pattern still contains <--URL-->, so closing asks. Answering no keeps the
            // file as it was.
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
    }

    void makersHomePageOpensThroughTheShell()
    {
        editWith([&](Form2* shown) {
            QTest::mouseClick(editorControl(QStringLiteral("Image1(2)")), Qt::LeftButton);
            QTRY_COMPARE(quilla_->world.opened(), QStringList{QStringLiteral("https://orvanet.example/")});
            // Unlike the warning that opens the manual, opening the home page does not minimise
            // the editor.
            QVERIFY(!shown->isMinimized());
            editorText()->clear();
            shown->close();
        });
    }

    void aPatternThatCannotBeWrittenKeepsTheEditorOpen()
    {
        std::shared_ptr<testing::SeenBox> failure;
        bool stayedOpen = false;
        std::u16string textAfterFailure;
        // Starts true. ReadOnlyFolder reports whether the folder really refuses writes on this
        // system.
        bool effective = true;
        editWith([&](Form2* shown) {
            editorText()->setPlainText(QStringLiteral("お名前：<--氏名１-->"));
            {
                testing::ReadOnlyFolder readOnly(dataFolder().toStdU16String());
                effective = readOnly.effective();
                // The two answers are used in order: yes to the save question, then OK to the
                // failure warning.
                AnswerNextBox(QStringLiteral("はい(Y)"));
                failure = AnswerNextBox(QStringLiteral("OK"));
                QTest::mouseClick(editorControl(QStringLiteral("Image1(0)")), Qt::LeftButton);
                stayedOpen = shown->isVisible();
                textAfterFailure = shown->EditorText();
            }
            AnswerNextBox(QStringLiteral("いいえ(N)"));
            shown->close();
        });
        // The skip comes only after editWith, so the editor is already closed when the test stops.
        if (!effective) {
            QSKIP("this file system lets the process write into any folder");
        }
        QVERIFY(failure->answered);
        QCOMPARE(failure->title, QStringLiteral("Quilla -設定"));
        QCOMPARE(failure->icon, QMessageBox::Warning);
        // The message starts with its heading line, followed by the full path of the pattern file.
        QVERIFY(failure->text.startsWith(QStringLiteral("設定を保存できませんでした\n") +
                                         QString::fromStdU16String(patternFile().u16string())));
        QVERIFY(stayedOpen);
        QCOMPARE(textAfterFailure, u"お名前：<--氏名１-->");
        QCOMPARE(testing::ReadBytes(patternFile()), oldPattern_);
        // The pattern in use is still the old one, with Url at column 5.
        QCOMPARE(quilla_->form.State().Pattern.FieldColumn[Field::Url], 5);
    }
};

} // namespace quilla

QTEST_MAIN(quilla::EditorTest)
#include "EditorTest.moc"
