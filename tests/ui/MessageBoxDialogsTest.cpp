// The real message boxes under Xvfb: a question listing many fields stays on
// the screen and scrolls, and Enter answers the button the caller made the
// default.

#include "ui/MessageBoxDialogs.h"

#include "tests/ui/GuiSupport.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace quilla {

namespace {

// A question as long as the reading question gets: a line for each of `lines` fields.
std::u16string QuestionOf(int lines)
{
    // Each numbered line starts with CRLF and a full-width space, so QuestionOf(80) ends with
    // "データ80：…" and then the closing question; lookAtLongText looks for exactly that line and that
    // ending.
    std::u16string text = u"このメールは見本のメールと形が違います。次の項目を確かめて下さい。";
    for (int line = 1; line <= lines; ++line) {
        const std::string number = std::to_string(line);
        text += u"\r\n　データ" + std::u16string(number.begin(), number.end()) +
                u"：「値」（見本と同じ位置では「別の値」）";
    }
    return text + u"\r\n\r\n見出しに合わせて読んだ値で出力しますか？";
}

} // namespace

// Rejecting when no button of that object name exists still closes the modal box, so Show returns
// and the test fails on its answer instead of hanging.
void ClickButton(QMessageBox* box, const char* name)
{
    if (auto* button = box->findChild<QPushButton*>(QString::fromLatin1(name))) {
        button->click();
    } else {
        box->reject();
    }
}

class MessageBoxDialogsTest : public QObject
{
    Q_OBJECT

private:
    static void lookAtLongText(QMessageBox* box)
    {
        // The available geometry leaves out panels, so the checks below hold the box and its
        // button to the part of the screen a window can use.
        const QRect screen = box->screen()->availableGeometry();
        auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("textScroll"));
        QVERIFY(scroll != nullptr);
        QVERIFY(scroll->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        // A maximum above zero means the label is taller than the viewport, so the text really
        // scrolls rather than just having a bar.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The whole text is there to scroll to, and none of it is cut off at the side.
        auto* label = qobject_cast<QLabel*>(scroll->widget());
        QVERIFY(label != nullptr);
        QVERIFY(label->text().contains(QStringLiteral("データ80：")));
        QVERIFY(label->text().endsWith(QStringLiteral("出力しますか？")));
        // A viewport at least as wide as the label's size hint leaves nothing to scroll to
        // sideways, so no line is cut off at the side.
        QVERIFY(scroll->viewport()->width() >= label->sizeHint().width());
        QVERIFY(box->frameGeometry().height() <= screen.height());
        auto* yes = box->findChild<QPushButton*>(QStringLiteral("yes"));
        QVERIFY(yes != nullptr);
        // The button's rectangle is mapped to global coordinates because the screen geometry is in
        // global coordinates.
        QVERIFY(screen.contains(QRect(yes->mapToGlobal(QPoint(0, 0)), yes->size())));
    }

    static void lookAtShortText(QMessageBox* box)
    {
        // Short text keeps Qt's own layout: there is no scroll area, and the standard label sits
        // directly in the box.
        QCOMPARE(box->findChild<QScrollArea*>(), nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->parentWidget(), box);
    }

private slots:
    // Any box left open by a failed check is closed here, so the next test's modal does not queue
    // behind it.
    void cleanup() { testing::CloseLeftoverModals(); }

    void longTextScrollsAndTheButtonsStayOnTheScreen()
    {
        MessageBoxDialogs dialogs;
        bool looked = false;
        testing::WhenModalShows<QMessageBox>([&looked](QMessageBox* box) {
            looked = true;
            lookAtLongText(box);
            // Answered whatever was seen, so that a failure does not leave the box waiting.
            ClickButton(box, "yes");
        });

        QCOMPARE(dialogs.Show(u"CSV出力", QuestionOf(80), MessageIcon::Warning, MessageButtons::YesNoCancel),
                 MessageAnswer::Yes);
        // This fails if the box never showed, since the callback's checks would then never have
        // run.
        QVERIFY(looked);
    }

    void shortTextShowsAsItAlwaysDid()
    {
        MessageBoxDialogs dialogs;
        bool looked = false;
        testing::WhenModalShows<QMessageBox>([&looked](QMessageBox* box) {
            looked = true;
            lookAtShortText(box);
            ClickButton(box, "no");
        });

        QCOMPARE(dialogs.Show(u"CSV出力", QuestionOf(3), MessageIcon::Warning, MessageButtons::YesNoCancel),
                 MessageAnswer::No);
        QVERIFY(looked);
    }

    void enterAnswersTheDefaultButton_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<int>("lines");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("yes first") << MessageButtons::YesNoCancel << 3 << MessageAnswer::Yes;
        QTest::newRow("cancel first")
            << MessageButtons::YesNoCancelDefaultCancel << 3 << MessageAnswer::Cancel;
        // With 80 lines the scrolling layout is used, so this row checks that the default button
        // survives that layout too.
        QTest::newRow("cancel first, scrolling")
            << MessageButtons::YesNoCancelDefaultCancel << 80 << MessageAnswer::Cancel;
        QTest::newRow("yes or no") << MessageButtons::YesNo << 3 << MessageAnswer::Yes;
    }

    void enterAnswersTheDefaultButton()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(int, lines);
        QFETCH(MessageAnswer, answer);
        MessageBoxDialogs dialogs;
        // Return is sent to the box itself, which presses its default button; no button is named
        // here.
        testing::WhenModalShows<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });

        QCOMPARE(dialogs.Show(u"CSV出力", QuestionOf(lines), MessageIcon::Warning, buttons), answer);
    }
};

} // namespace quilla

QTEST_MAIN(quilla::MessageBoxDialogsTest)
#include "MessageBoxDialogsTest.moc"
