// How the real program looks, whatever the user's locale: its Japanese text is
// drawn with a Japanese font, so a Japanese and a non-Japanese locale give the
// same pixels. What the main window's text box shows is what it holds, also
// after the editor has been opened and closed; its marks show in their
// colours, and the fields a mail lacks are named at its foot.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>

namespace quilla::testing {

namespace {

// The editor's text box in its design layout (twips 360, 1440, 6855, 5895):
// its caret blinks, so it is left out of the comparison.
const QRect kEditorTextBox(24, 96, 457, 393);

struct Looks
{
    QImage question; // the first-start question
    QImage editor;   // the pattern editor it opens
};

QImage Grab(const QString& window)
{
    // Painted by now: the boxes and the editor paint at once when they show.
    QTest::qWait(300);
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
}

// Starts Quilla without a pattern under `locale` and looks at its question and editor.
Looks LooksUnder(const QString& locale)
{
    DesktopSession session;
    session.setEnvironment(QStringLiteral("LANG"), locale);
    session.setEnvironment(QStringLiteral("LC_ALL"), locale);
    Looks looks;
    if (!session.ready() || session.start().isEmpty()) {
        return looks;
    }
    const QString question = session.waitForWindow(QStringLiteral("Quilla"));
    if (question.isEmpty()) {
        return looks;
    }
    looks.question = Grab(question);
    session.answerBox(question, "y");
    const QString editor = session.waitForWindow(QStringLiteral("Quilla -設定"));
    if (!editor.isEmpty()) {
        looks.editor = Grab(editor);
        QPainter(&looks.editor).fillRect(kEditorTextBox, Qt::white);
    }
    return looks;
}

int DifferentPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size()) {
        return -1;
    }
    int different = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            different += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
    }
    return different;
}

// Text1 in the main window's design layout (twips 120, 1080, 4455, 1935),
// less its scroll bars and a margin where the caret stands at the start.
const QRect kMainTextArea(14, 76, 260, 100);

// The pixels of the text in the main window's text box: dark on its white.
int InkIn(const QImage& window)
{
    int ink = 0;
    const QImage area = window.copy(kMainTextArea);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            ink += qGray(area.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// Grabs the window until its picture shows what `shows` looks for, or the
// patience runs out; returns the last picture. A paste reaches the box
// through the clipboard, later on a busy machine; a box that never draws it
// never shows it.
QImage GrabUntil(const QString& window, const std::function<bool(const QImage&)>& shows)
{
    QImage picture = Grab(window);
    QElapsedTimer waited;
    waited.start();
    while (!shows(picture) && waited.elapsed() < 15000) {
        picture = Grab(window);
    }
    return picture;
}

// The pixels of `area` in `window` whose hue lies within `from` and `to`
// degrees, strongly coloured: a mark's background, not the grey of text edges.
int ColouredIn(const QImage& window, const QRect& area, int from, int to)
{
    int coloured = 0;
    const QImage part = window.copy(area);
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QColor colour(part.pixel(x, y));
            coloured +=
                colour.hsvSaturation() > 96 && colour.hsvHue() >= from && colour.hsvHue() <= to ? 1 : 0;
        }
    }
    return coloured;
}

int GreenIn(const QImage& window)
{
    return ColouredIn(window, kMainTextArea, 90, 150);
}

int VioletIn(const QImage& window)
{
    return ColouredIn(window, kMainTextArea, 240, 290);
}

// In the design layout, the text box's last rows above its horizontal scroll
// bar: blank under a mail of a few lines, unless the foot line shows there.
const QRect kMainTextFoot(14, 170, 260, 14);

int InkInFoot(const QImage& window)
{
    int ink = 0;
    const QImage area = window.copy(kMainTextFoot);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            ink += qGray(area.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// The middle of the pictures Image1(1) (clear) and Image1(2) (settings) of
// the main window, and Image1(0) (save and close) of the editor, in twips.
constexpr int kClearLeft = 360;
constexpr int kSettingsLeft = 4440 + 360;
constexpr QPoint kEditorClose(1440 + 360, 360);

} // namespace

class AppearanceEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void japaneseAndOtherLocalesLookTheSame()
    {
        const Looks plain = LooksUnder(QStringLiteral("C.UTF-8"));
        const Looks japanese = LooksUnder(QStringLiteral("ja_JP.UTF-8"));
        QVERIFY(!plain.question.isNull() && !plain.editor.isNull());
        QVERIFY(!japanese.question.isNull() && !japanese.editor.isNull());
        QCOMPARE(DifferentPixels(plain.question, japanese.question), 0);
        QCOMPARE(DifferentPixels(plain.editor, japanese.editor), 0);
    }

    // Each round through the editor gives the main window a new X window;
    // its text box must go on drawing each change of its text.
    void textBoxShowsWhatItHoldsAfterTheEditor()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(Fixture(QStringLiteral("order-confirmation.pattern.txt"))));
        QVERIFY(!session.start().isEmpty());
        for (int round = 0; round < 2; ++round) {
            session.clickAtTwips(kSettingsLeft, kToolbarTop);
            const QString editor = session.waitForWindow(QStringLiteral("Quilla -設定"));
            QVERIFY(!editor.isEmpty());
            session.clickInWindowAtTwips(editor, kEditorClose.x(), kEditorClose.y());
            const QString question = session.waitForWindow(QStringLiteral("Quilla -設定"), 2);
            QVERIFY(!question.isEmpty());
            session.answerBox(question, "n");
            QVERIFY(session.boxClosed(QStringLiteral("Quilla -設定")));
            QVERIFY(session.followMainWindow());
        }

        session.pasteMail(QStringLiteral("お名前：山田 太郎 様\n〒100-0001\n東京都千代田区千代田1-1\n"));
        const auto drawn = [](const QImage& picture) { return InkIn(picture) > 200; };
        const QImage first = GrabUntil(session.mainWindow(), drawn);
        QVERIFY2(drawn(first), "the first mail is not drawn");

        session.clickAtTwips(kClearLeft, kToolbarTop);
        const auto blank = [](const QImage& picture) { return InkIn(picture) < 20; };
        QVERIFY2(blank(GrabUntil(session.mainWindow(), blank)), "the cleared box still shows a mail");

        session.pasteMail(QStringLiteral("お名前：佐藤 花子 様\n〒530-0001\n大阪府大阪市北区梅田2-2\n"));
        const auto another = [&](const QImage& picture) {
            return drawn(picture) &&
                   DifferentPixels(first.copy(kMainTextArea), picture.copy(kMainTextArea)) > 200;
        };
        QVERIFY2(another(GrabUntil(session.mainWindow(), another)),
                 "the box does not show the second mail it holds");
    }

    // The program as the user sees it: green marks on a mail of the sample's
    // shape, violet ones where the values moved, and the missing phone named
    // at the foot of the box until a mail has it.
    void marksAndMissingFieldsShowOnTheScreen()
    {
        DesktopSession session;
        QVERIFY(session.ready());
        QVERIFY(session.storePattern(
            QStringLiteral("■ご注文者\nお名前：<--氏名１--> 様\n〒<--郵便番号-->\n電話：<--TEL１-->\n")));
        QVERIFY(!session.start().isEmpty());

        session.pasteMail(QStringLiteral("■ご注文者\nお名前：山田 太郎 様\n〒100-0001\n"));
        const auto asSample = [](const QImage& picture) {
            return GreenIn(picture) > 300 && InkInFoot(picture) > 50;
        };
        const QImage sample = GrabUntil(session.mainWindow(), asSample);
        QVERIFY2(asSample(sample),
                 qPrintable(QStringLiteral("green %1, foot %2").arg(GreenIn(sample)).arg(InkInFoot(sample))));
        QCOMPARE(VioletIn(sample), 0);

        session.clickAtTwips(kClearLeft, kToolbarTop);
        session.pasteMail(QStringLiteral(
            "ご注文ありがとうございます\n■ご注文者\nお名前：山田 太郎 様\n〒100-0001\n電話：03-1234-5678\n"));
        const auto moved = [](const QImage& picture) {
            return VioletIn(picture) > 300 && GreenIn(picture) == 0 && InkInFoot(picture) == 0;
        };
        const QImage elsewhere = GrabUntil(session.mainWindow(), moved);
        QVERIFY2(moved(elsewhere), qPrintable(QStringLiteral("violet %1, green %2, foot %3")
                                                  .arg(VioletIn(elsewhere))
                                                  .arg(GreenIn(elsewhere))
                                                  .arg(InkInFoot(elsewhere))));
    }
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::AppearanceEndToEndTest>(argc, argv);
}

#include "AppearanceEndToEndTest.moc"
