// The main window driven as a user drives it: start-up with and without a
// pattern, the version bar, the hover highlight, clear, the marks on a mail's
// values and the line of its missing fields, the manual and the resize rule. Real windows under Xvfb, real
// message boxes.
#include "core/LineFile.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/Appearance.h"
#include "ui/Form2.h"
#include "ui/NativeWindowId.h"
#include "ui/ValueMarks.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace quilla {

using testing::AnswerNextBox;

namespace {

// What the X server itself says of `window`: its title (_NET_WM_NAME) when it
// exists and is shown, empty otherwise.
QString ShownWindowTitle(NativeWindow window)
{
    const auto free = [](void* reply) { std::free(reply); };
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto id = static_cast<xcb_window_t>(window);
    const char* nameAtom = "_NET_WM_NAME";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(nameAtom)), nameAtom),
            nullptr),
        free);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr),
        free);
    QString title;
    if (atom && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(free)> name(
            xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, id, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
            free);
        if (name) {
            title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                      xcb_get_property_value_length(name.get()));
        }
    }
    xcb_disconnect(connection);
    return title;
}

// WCAG 2's contrast ratio of two colours, from their relative luminances.
double ContrastRatio(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

// How far apart two colours' hues are on the colour wheel, in degrees.
int HueDistance(const QColor& one, const QColor& other)
{
    const int apart = std::abs(one.hslHue() - other.hslHue());
    return std::min(apart, 360 - apart);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    std::optional<testing::InProcessQuilla> quilla_;

    QString dataFolder() const { return quilla_->dataFolder(); }
    QString patternFile() const { return dataFolder() + QStringLiteral("/zetra.sys"); }

    void storePattern(std::u16string_view text)
    {
        QDir().mkpath(dataFolder());
        QVERIFY(WriteLineFile(patternFile().toStdU16String(), text, quilla_->platform.Codec()));
    }

    // Starts with a stored pattern, so no question is asked.
    void startWithPattern()
    {
        storePattern(u"お名前：<--氏名１--> 様");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
    }

    template <typename T = QWidget> T* control(const char* name) const
    {
        return quilla_->form.findChild<T*>(QString::fromLatin1(name));
    }

    QImage screenPixels(const QRect& area) const
    {
        const QPoint origin = quilla_->form.mapToGlobal(area.topLeft());
        return quilla_->form.screen()
            ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init() { quilla_.emplace(); }

    void cleanup()
    {
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    void firstStartAsksAndYesOpensTheEditor()
    {
        const auto question = AnswerNextBox(QStringLiteral("はい(Y)"));
        bool editorShown = false;
        bool mainTopmostWhileEditing = true;
        testing::WhenModalShows<Form2>([&](Form2* editor) {
            editorShown = true;
            mainTopmostWhileEditing = quilla_->form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            editor->close(); // empty text: nothing to save, no question
        });
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);

        QVERIFY(question->answered);
        QCOMPARE(question->title, QStringLiteral("Quilla"));
        QCOMPARE(question->text, QStringLiteral("先にデータ抽出パターンの設定を行う必要があります"));
        QCOMPARE(question->icon, QMessageBox::Information);
        QCOMPARE(question->buttons, (QStringList{QStringLiteral("はい(Y)"), QStringLiteral("いいえ(N)")}));
        QVERIFY(editorShown);
        QVERIFY(!mainTopmostWhileEditing);
        QVERIFY(quilla_->form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(quilla_->form.isVisible());
        QVERIFY(!quilla_->form.Editor()->isVisible());
        QVERIFY(QFileInfo(dataFolder()).isDir());
        QVERIFY(!QFile::exists(patternFile()));
    }

    void firstStartNoLeavesTheProgramWithoutPattern()
    {
        const auto question = AnswerNextBox(QStringLiteral("いいえ(N)"));
        bool editorShown = false;
        testing::WhenModalShows<Form2>([&](Form2* editor) {
            editorShown = true;
            editor->hide();
        });
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(question->answered);
        QVERIFY(!editorShown);
        QVERIFY(quilla_->form.State().Pattern.PatternLines.empty());
        QVERIFY(quilla_->form.isVisible());
    }

    void storedPatternIsLoadedWithoutQuestion_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("lines");
        QTest::newRow("marked pattern") << QStringLiteral("件名\r\nお名前：<--氏名１--> 様") << 2;
        QTest::newRow("empty pattern file") << QString() << 0;
    }

    void storedPatternIsLoadedWithoutQuestion()
    {
        QFETCH(QString, pattern);
        QFETCH(int, lines);
        QDir().mkpath(dataFolder());
        if (pattern.isEmpty()) {
            QFile empty(patternFile());
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else {
            storePattern(pattern.toStdU16String());
        }
        const auto question = AnswerNextBox(QStringLiteral("いいえ(N)"));
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(!question->answered);
        QCOMPARE(static_cast<int>(quilla_->form.State().Pattern.PatternLines.size()), lines);
        if (lines == 2) {
            QCOMPARE(quilla_->form.State().Pattern.FieldLine[Field::Name1], 2);
            QCOMPARE(quilla_->form.State().Pattern.FieldColumn[Field::Name1], 5);
        }
    }

    void versionBarShowsTheVersionRightAligned()
    {
        startWithPattern();
        auto* bar = control<QLabel>("LabelVVer(0)");
        QCOMPARE(bar->text(), QStringLiteral("Ver. 21.00     "));
        QVERIFY(bar->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(bar->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        QCOMPARE(quilla_->form.windowTitle(), QStringLiteral("Quilla"));
        QVERIFY(quilla_->form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void highlightFollowsThePicturesAndHidesElsewhere()
    {
        startWithPattern();
        QWidget* shape = control("ShapeCMask(0)");
        QVERIFY(!shape->isVisible());

        for (const char* name : {"Image1(1)", "Image1(8)", "Image1(0)", "Image1(3)", "Image1(2)"}) {
            QWidget* picture = control(name);
            QTest::mouseMove(picture, QPoint(5, 5));
            QTRY_COMPARE(shape->geometry(), picture->geometry());
            QVERIFY2(shape->isVisible(), name);
        }
        const auto hidesOver = [&](QWidget* surface, QPoint where) {
            QTest::mouseMove(control("Image1(8)"), QPoint(5, 5));
            QTRY_VERIFY(shape->isVisible());
            QTest::mouseMove(surface, where);
            QTRY_VERIFY(!shape->isVisible());
        };
        hidesOver(control<QPlainTextEdit>("Text1")->viewport(), QPoint(20, 20));
        hidesOver(control("LabelVVer(0)"), QPoint(100, 4));
        hidesOver(&quilla_->form, QPoint(3, quilla_->form.height() - 3)); // the bare window below the bar
    }

    void highlightIsABitwiseAndOfWhatLiesBeneath()
    {
        startWithPattern();
        QWidget* picture = control("Image1(0)"); // the green square and the dark bar
        const QRect area = picture->geometry();
        QTest::mouseMove(control<QPlainTextEdit>("Text1")->viewport(), QPoint(20, 20));
        QTRY_VERIFY(!control("ShapeCMask(0)")->isVisible());
        QTest::qWait(100);
        const QImage before = screenPixels(area);

        QTest::mouseMove(picture, QPoint(5, 5));
        QTRY_VERIFY(control("ShapeCMask(0)")->isVisible());
        QImage expected = before;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                expected.setPixel(x, y, before.pixel(x, y) & 0xFFFFFF80u);
            }
        }
        QTRY_COMPARE(screenPixels(area), expected);
        // The picture shows through: the bar and the glyphs keep different colours.
        QCOMPARE(QColor(expected.pixel(1, 1)), QColor(0x40, 0x40, 0x00));
        QVERIFY(before != expected);
    }

    // Each toolbar picture reaches the screen as drawn: the bar's dark grey and
    // the white glyphs in every one, and the companion's green square with its
    // colour channels in their places.
    void picturesAppearOnTheScreenAsDrawn()
    {
        startWithPattern();
        QTest::mouseMove(control<QPlainTextEdit>("Text1")->viewport(), QPoint(20, 20));
        QTRY_VERIFY(!control("ShapeCMask(0)")->isVisible());
        for (const char* name : {"Image1(0)", "Image1(1)", "Image1(2)", "Image1(3)", "Image1(8)"}) {
            const QImage shown = screenPixels(control(name)->geometry());
            QSet<QRgb> colours;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    colours.insert(shown.pixel(x, y));
                }
            }
            QVERIFY2(colours.contains(qRgb(0x40, 0x40, 0x40)), name);
            QVERIFY2(colours.contains(qRgb(0xFF, 0xFF, 0xFF)), name);
        }
        const QImage companion = screenPixels(control("Image1(0)")->geometry());
        QCOMPARE(QColor(companion.pixel(6, 24)), QColor(0x1F, 0xB1, 0x41));
    }

    // High-density screens get the bitmaps rendered at twice the size, other
    // ratios the nearest one scaled.
    void picturesFollowTheScreensPixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1") << 1.0 << QSize(94, 48);
        QTest::newRow("1.5") << 1.5 << QSize(141, 72);
        QTest::newRow("2") << 2.0 << QSize(188, 96);
    }

    void picturesFollowTheScreensPixelRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        const QPixmap picture = LoadPicture(QStringLiteral(":/pictures/companion"), QSize(94, 48), ratio);
        QCOMPARE(picture.size(), pixels);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(QColor(picture.toImage().pixel(pixels.width() / 16, pixels.height() / 2)),
                 QColor(0x1F, 0xB1, 0x41));
    }

    void missingPictureGivesNothingAndSaysSo()
    {
        QTest::ignoreMessage(QtWarningMsg, "The picture :/pictures/nothing.argb is missing or damaged.");
        QVERIFY(LoadPicture(QStringLiteral(":/pictures/nothing"), QSize(48, 48), 1.0).isNull());
    }

    void programIconHasItsFourSizes()
    {
        const QIcon icon = ProgramIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
    }

    // Read when asked for: each size from its bitmap, one in between made
    // smaller from the next larger, one above them all the largest.
    void programIconGivesEachSizeAskedFor()
    {
        const QIcon icon = ProgramIcon();
        const QList<std::pair<int, int>> asked = {{16, 16}, {20, 20}, {48, 48}, {256, 256}, {300, 256}};
        for (const auto& [side, given] : asked) {
            const QPixmap pixmap = icon.pixmap(QSize(side, side));
            QCOMPARE(pixmap.size(), QSize(given, given));
            QCOMPARE(icon.actualSize(QSize(side, side)), QSize(given, given));
            const QImage image = pixmap.toImage();
            QVERIFY2(qAlpha(image.pixel(given / 2, given / 2)) == 255, qPrintable(QString::number(side)));
        }
        // Not square: the next larger size, made smaller to fit, as the pixmap is.
        const QSize oblong(40, 20);
        QCOMPARE(icon.actualSize(oblong), QSize(20, 20));
        QCOMPARE(icon.pixmap(oblong).size(), QSize(20, 20));
    }

    void clearEmptiesOnlyTheTextAndHidesTheHighlight()
    {
        startWithPattern();
        auto* text = control<QPlainTextEdit>("Text1");
        text->setPlainText(QStringLiteral("お名前：山田太郎 様\n二行目"));
        QCOMPARE(quilla_->form.MailText(), u"お名前：山田太郎 様\r\n二行目");
        quilla_->form.State().FieldValue[Field::Name1] = u"山田太郎";

        QWidget* clear = control("Image1(1)");
        QTest::mouseMove(clear, QPoint(5, 5));
        QTRY_VERIFY(control("ShapeCMask(0)")->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(text->toPlainText(), QString());
        QVERIFY(!control("ShapeCMask(0)")->isVisible());
        QCOMPARE(quilla_->form.State().Pattern.PatternLines.size(), 1u);
        QCOMPARE(quilla_->form.State().FieldValue[Field::Name1], u"山田太郎");
    }

    // Typed or pasted, the mail's values are marked where the landmarks find
    // them, their tooltips naming the field and what the colour means; the
    // marks go with the text.
    void valuesAreMarkedWithTheirFieldNames()
    {
        storePattern(u"■ご注文者\r\nお名前：<--氏名１--> 様\r\n〒<--郵便番号-->\r\n電話：<--TEL１-->");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
        auto* text = control<QPlainTextEdit>("Text1");
        // A line more above the name; no phone line.
        text->setPlainText(QStringLiteral("■ご注文者\n会員番号：123\nお名前：山田 太郎 様\n〒100-0001"));

        QTRY_COMPARE(text->extraSelections().size(), 2);
        const QList<QTextEdit::ExtraSelection> marks = text->extraSelections();
        QCOMPARE(marks[0].cursor.selectedText(), QStringLiteral("100-0001"));
        QCOMPARE(marks[1].cursor.selectedText(), QStringLiteral("山田 太郎"));
        // Both moved down a line: not where the positions take them.
        QCOMPARE(marks[1].format.background(), MarkFormat(MarkAgreement::FoundElsewhere).background());

        const auto tipAt = [&](int position) {
            QTextCursor cursor(text->document());
            cursor.setPosition(position);
            const QPoint point = text->cursorRect(cursor).center() + QPoint(2, 0);
            QHelpEvent help(QEvent::ToolTip, point, text->viewport()->mapToGlobal(point));
            QCoreApplication::sendEvent(text->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(marks[1].cursor.selectionStart()),
                 QStringLiteral("氏名１（見本と違う位置で見つかりました）"));
        QCOMPARE(tipAt(0), QStringLiteral("メールに見つからない項目：TEL１"));

        text->setPlainText(QStringLiteral("■ご注文者\nお名前：山田 太郎 様\n〒100-0001\n電話：03-1234-5678"));
        QTRY_COMPARE(text->extraSelections().size(), 3);
        // In the sample's shape every value stands where the positions take it.
        for (const QTextEdit::ExtraSelection& mark : text->extraSelections()) {
            QCOMPARE(mark.format.background(), MarkFormat(MarkAgreement::AsPositioned).background());
        }
        QCOMPARE(tipAt(text->extraSelections()[0].cursor.selectionStart()),
                 QStringLiteral("郵便番号（見本と同じ位置で見つかりました）"));

        text->clear();
        QTRY_VERIFY(text->extraSelections().isEmpty());
    }

    // A value the landmarks around it disagree on is marked amber with a wave
    // and says so in its tooltip; its neighbours keep their own kinds.
    void unsureValueIsMarkedAndExplained()
    {
        storePattern(
            u"ご注文者：<--氏名１-->\r\nお届け日：指定なし\r\n<--データ１-->\r\nお支払い：<--データ２-->");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
        auto* text = control<QPlainTextEdit>("Text1");
        // A line added under the name, and the delivery line written otherwise.
        text->setPlainText(QStringLiteral(
            "ご注文者：中村 翔\n会員番号：12345\nお届け日：1月10日\n午前中\nお支払い：代金引換"));

        QTRY_COMPARE(text->extraSelections().size(), 3);
        const QList<QTextEdit::ExtraSelection> marks = text->extraSelections();
        QCOMPARE(marks[1].cursor.selectedText(), QStringLiteral("午前中"));
        QCOMPARE(marks[1].format.background(), MarkFormat(MarkAgreement::Unsure).background());
        QCOMPARE(marks[1].format.underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(marks[0].format.background(), MarkFormat(MarkAgreement::AsPositioned).background());
        QCOMPARE(marks[2].format.background(), MarkFormat(MarkAgreement::FoundElsewhere).background());

        QTextCursor cursor(text->document());
        cursor.setPosition(marks[1].cursor.selectionStart());
        const QPoint point = text->cursorRect(cursor).center() + QPoint(2, 0);
        QHelpEvent help(QEvent::ToolTip, point, text->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(text->viewport(), &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(
            QToolTip::text(),
            QStringLiteral("データ１（前後の見出しが示す位置が食い違うため、正しい値か確かではありません）"));
    }

    // Each kind of mark is legible against the box's own colours: its black
    // text at least 4.5:1 on the mark (WCAG's AA for text), the mark at least
    // 3:1 against the box's white (WCAG's rule for what shows a state), the
    // kinds far apart in hue and from the selection's, and the unsure one told
    // apart without colour.
    void markColoursAreLegibleAndToldApart()
    {
        startWithPattern();
        const QPalette box = control<QPlainTextEdit>("Text1")->viewport()->palette();
        const QColor text = box.color(QPalette::Text);
        const QColor white = box.color(QPalette::Base);
        const QColor selection = box.color(QPalette::Highlight);
        const MarkAgreement kinds[] = {MarkAgreement::AsPositioned, MarkAgreement::FoundElsewhere,
                                       MarkAgreement::Unsure};
        for (const MarkAgreement kind : kinds) {
            const QTextCharFormat format = MarkFormat(kind);
            const QColor mark = format.background().color();
            QVERIFY2(format.foreground().style() == Qt::NoBrush, "the text keeps the box's colour");
            QVERIFY2(ContrastRatio(text, mark) >= 4.5, qPrintable(mark.name()));
            QVERIFY2(ContrastRatio(mark, white) >= 3.0, qPrintable(mark.name()));
            QVERIFY2(HueDistance(mark, selection) >= 45, qPrintable(mark.name() + selection.name()));
            for (const MarkAgreement other : kinds) {
                if (other != kind) {
                    QVERIFY2(HueDistance(mark, MarkFormat(other).background().color()) >= 60,
                             qPrintable(mark.name()));
                }
            }
        }
        QCOMPARE(MarkFormat(MarkAgreement::Unsure).underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(MarkFormat(MarkAgreement::AsPositioned).underlineStyle(), QTextCharFormat::NoUnderline);
        QCOMPARE(MarkFormat(MarkAgreement::FoundElsewhere).underlineStyle(), QTextCharFormat::NoUnderline);
    }

    // The missing fields are named on a line at the foot of the text box,
    // inside its frame: every control keeps the place and size of the form's
    // design, and the text gives up a line of height only while the line shows.
    void missingFieldsShowUnderTheTextWithoutMovingTheControls()
    {
        storePattern(u"■ご注文者\r\nお名前：<--氏名１--> 様\r\n〒<--郵便番号-->\r\n電話：<--TEL１-->");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
        auto* text = control<QPlainTextEdit>("Text1");
        auto* foot = control<QLabel>("Text1Foot");
        QVERIFY(foot != nullptr);
        QVERIFY(!foot->isVisible());
        const auto places = [&] {
            QList<QRect> rects;
            for (const QWidget* child : quilla_->form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                rects.append(child->geometry());
            }
            return rects;
        };
        const QList<QRect> design = places();
        const QRect wholeText = text->viewport()->geometry();

        text->setPlainText(QStringLiteral("■ご注文者\nお名前：山田 太郎 様\n〒100-0001"));
        QTRY_VERIFY(foot->isVisible());
        QCOMPARE(foot->text(), QStringLiteral("メールに見つからない項目：TEL１"));
        QCOMPARE(places(), design);
        const QRect shortened = text->viewport()->geometry();
        const QScrollBar* scrollBar = text->horizontalScrollBar();
        const int scrollBarTop = scrollBar->mapTo(text, QPoint(0, 0)).y();
        QCOMPARE(shortened.width(), wholeText.width());
        QVERIFY(shortened.height() < wholeText.height());
        QCOMPARE(foot->geometry().top(), shortened.bottom() + 1);
        QVERIFY(foot->geometry().bottom() < scrollBarTop);
        QCOMPARE(foot->geometry().left(), shortened.left());
        QCOMPARE(foot->width(), shortened.width());
        // Its text shows on the screen, dark on its light ground: read from the
        // screen until the line, shown a moment ago, has been drawn there.
        const auto inkOnScreen = [&] {
            const QImage pixels =
                screenPixels(QRect(text->mapTo(&quilla_->form, foot->geometry().topLeft()), foot->size()));
            int ink = 0;
            for (int y = 0; y < pixels.height(); ++y) {
                for (int x = 0; x < pixels.width(); ++x) {
                    ink += qGray(pixels.pixel(x, y)) < 96 ? 1 : 0;
                }
            }
            return ink;
        };
        QTRY_VERIFY2(inkOnScreen() > 50, qPrintable(QString::number(inkOnScreen())));
        const QPalette colours = foot->palette();
        QVERIFY(ContrastRatio(colours.color(QPalette::WindowText), colours.color(QPalette::Window)) >= 7.0);

        // The line follows the box as the window is resized.
        quilla_->form.resize(600, 400);
        QTRY_COMPARE(foot->width(), text->viewport()->width());
        QCOMPARE(foot->geometry().top(), text->viewport()->geometry().bottom() + 1);

        text->setPlainText(QStringLiteral("■ご注文者\nお名前：山田 太郎 様\n〒100-0001\n電話：03-1234-5678"));
        QTRY_VERIFY(!foot->isVisible());
        QCOMPARE(text->viewport()->geometry().bottom() + 1,
                 text->horizontalScrollBar()->mapTo(text, QPoint(0, 0)).y());
    }

    // A list longer than the box is wide is cut short on the line and given
    // whole in its tooltip.
    void longListOfMissingFieldsIsCutShortAndWholeInTheTooltip()
    {
        storePattern(
            u"〒<--郵便番号-->\r\n住所：<--住所１行目-->\r\n建物：<--住所２行目-->\r\n"
            u"会社：<--氏名１-->\r\nお名前：<--氏名２-->\r\n電話：<--TEL１-->\r\nFAX：<--TEL２-->\r\n"
            u"メール：<--メールアドレス-->\r\nURL：<--URL-->");
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
        auto* text = control<QPlainTextEdit>("Text1");
        auto* foot = control<QLabel>("Text1Foot");
        text->setPlainText(QStringLiteral("〒100-0001\nお問い合わせありがとうございます"));
        QTRY_VERIFY(foot->isVisible());
        const QString whole = QStringLiteral(
            "メールに見つからない項目：住所１行目、住所２行目、氏名１、氏名２、TEL１、TEL２、メールアドレス、URL");
        QVERIFY2(foot->text().endsWith(QChar(0x2026)), qPrintable(foot->text()));
        QVERIFY(whole.startsWith(foot->text().chopped(1)));
        QVERIFY(foot->fontMetrics().horizontalAdvance(foot->text()) <= foot->contentsRect().width());
        QCOMPARE(foot->toolTip(), whole);

        // Wide enough, the whole list shows and the tooltip goes.
        quilla_->form.resize(1200, 400);
        QTRY_COMPARE(foot->text(), whole);
        QCOMPARE(foot->toolTip(), QString());
    }

    void manualOpensThroughTheShell()
    {
        startWithPattern();
        QTest::mouseClick(control("Image1(3)"), Qt::LeftButton);
        const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/zetra.htm");
        QTRY_COMPARE(quilla_->world.opened(), QStringList{manual});
    }

    void settingsButtonOpensTheEditorWithThePatternAndHidesTheHighlight()
    {
        startWithPattern();
        QWidget* settings = control("Image1(2)");
        QTest::mouseMove(settings, QPoint(5, 5));
        QTRY_VERIFY(control("ShapeCMask(0)")->isVisible());
        bool highlightHidden = false;
        std::u16string editorText;
        std::shared_ptr<testing::SeenBox> question;
        testing::WhenModalShows<Form2>([&](Form2* editor) {
            highlightHidden = !control("ShapeCMask(0)")->isVisible();
            editorText = editor->EditorText();
            question = AnswerNextBox(QStringLiteral("いいえ(N)"));
            editor->close();
        });
        QTest::mouseClick(settings, Qt::LeftButton);
        QVERIFY(!quilla_->form.Editor()->isVisible());
        QVERIFY(highlightHidden);
        QVERIFY(question->answered);
        QCOMPARE(editorText, u"お名前：<--氏名１--> 様\r\n");
    }

    void windowIdsNameTheWindowsShownAfterTheirOrderChanged()
    {
        // Around the editor the main window leaves the topmost band and comes
        // back; each change of the flag gives it a new X window. The ids handed
        // to the companion and to the folder queries must name the windows on
        // the screen.
        startWithPattern();
        QString editorShownAs;
        bool mainLeftTheTopmostBand = false;
        std::shared_ptr<testing::SeenBox> question;
        testing::WhenModalShows<Form2>([&](Form2* editor) {
            QTRY_VERIFY(!ShownWindowTitle(CurrentNativeWindow(*editor)).isEmpty());
            editorShownAs = ShownWindowTitle(CurrentNativeWindow(*editor));
            mainLeftTheTopmostBand = !quilla_->form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            question = AnswerNextBox(QStringLiteral("いいえ(N)"));
            editor->close();
        });
        quilla_->form.OpenPatternEditor();
        QVERIFY(question && question->answered);
        QCOMPARE(editorShownAs, quilla_->form.Editor()->windowTitle());
        QVERIFY(mainLeftTheTopmostBand);
        QVERIFY(quilla_->form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(ShownWindowTitle(quilla_->form.NativeId()), QStringLiteral("Quilla"));
    }

    void exportButtonWritesTheMailsRowToTheDesktopAndOpensIt()
    {
        startWithPattern();
        control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("お名前：山田太郎 様"));
        QTest::mouseClick(control("Image1(8)"), Qt::LeftButton);
        const QString csv = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                            QStringLiteral("/抽出データ.csv");
        QCOMPARE(testing::ReadBytes(csv.toStdU16String()),
                 quilla_->platform.Codec().Encode(u"山田太郎,\r\n"));
        QTRY_COMPARE(quilla_->world.opened(), QStringList{csv});
    }

    void handOffButtonWritesTheHandOffFileAndOffersTheDownload()
    {
        startWithPattern();
        control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("お名前：山田太郎 様"));
        // No companion is installed beside the test program.
        const auto question = AnswerNextBox(QStringLiteral("いいえ(N)"));
        QTest::mouseClick(control("Image1(0)"), Qt::LeftButton);
        QVERIFY(question->answered);
        QCOMPARE(question->title, QStringLiteral("[Orvanetアプリ]"));
        const std::string handOff =
            testing::ReadBytes((dataFolder() + QStringLiteral("/velko.sys")).toStdU16String());
        const QStringList lines = QString::fromStdU16String(quilla_->platform.Codec().Decode(handOff))
                                      .split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 29);                     // 28 lines, each ended by CR LF
        QCOMPARE(lines[5], QStringLiteral("山田太郎")); // Field::Name1 on line 6
        QVERIFY(quilla_->world.opened().isEmpty());
    }

    void resizeLayoutFollowsTheWindowDownToItsSmallestSize()
    {
        startWithPattern();
        auto* text = control<QPlainTextEdit>("Text1");
        QWidget* bar = control("LabelVVer(0)");
        quilla_->form.resize(600, 400);
        QTRY_COMPARE(quilla_->form.size(), QSize(600, 400));
        QTRY_COMPARE(bar->width(), 600);
        QCOMPARE(text->geometry(), QRect(8, 72, 600 - 16, 400 - 72 - 8));

        // Below 3600 twips (240 pixels) in either direction the last layout stays.
        for (const QSize small : {QSize(500, 230), QSize(230, 500)}) {
            quilla_->form.resize(small);
            QTRY_COMPARE(quilla_->form.size(), small);
            QCOMPARE(bar->width(), 600);
            QCOMPARE(text->geometry(), QRect(8, 72, 584, 320));
        }
        quilla_->form.resize(400, 300);
        QTRY_COMPARE(text->geometry(), QRect(8, 72, 384, 220));
    }
};

} // namespace quilla

QTEST_MAIN(quilla::MainWindowTest)
#include "MainWindowTest.moc"
