// How the real program looks, whatever the user's locale: its Japanese text is
// drawn with a Japanese font, so a Japanese and a non-Japanese locale give the
// same pixels.

#include "tests/endtoend/DesktopSession.h"
#include "tests/support/OwnDisplayMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>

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
};

} // namespace quilla::testing

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::testing::AppearanceEndToEndTest>(argc, argv);
}

#include "AppearanceEndToEndTest.moc"
