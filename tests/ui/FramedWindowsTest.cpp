// The windows on a desktop with a window manager (openbox on an X server of
// the test's own): where the framed editor stands, and the toolbar's tooltips
// while another program is the active one.
#include "core/LineFile.h"
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/WindowManager.h"
#include "tests/ui/InProcessQuilla.h"
#include "ui/Form2.h"
#include "ui/NativeWindowId.h"

#include <QCursor>
#include <QScreen>
#include <QToolTip>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace quilla {

using testing::AnswerNextBox;

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

// A connection of the test's own to the display, as another program has.
class OtherClient
{
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    // The window the window manager has framed `window` in (the ancestor just
    // below the root), in root coordinates, border included.
    QRect frameOf(xcb_window_t window)
    {
        for (;;) {
            const Reply tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
                             &std::free);
            if (!tree) {
                return {};
            }
            const auto* node = static_cast<const xcb_query_tree_reply_t*>(tree.get());
            if (node->parent == node->root) {
                break;
            }
            window = node->parent;
        }
        const Reply geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        if (!geometry) {
            return {};
        }
        const auto* box = static_cast<const xcb_get_geometry_reply_t*>(geometry.get());
        return {box->x, box->y, box->width + 2 * box->border_width, box->height + 2 * box->border_width};
    }

    // The window the window manager says is active (_NET_ACTIVE_WINDOW on the root).
    xcb_window_t activeWindow()
    {
        const Reply reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &std::free);
        const auto* property = static_cast<const xcb_get_property_reply_t*>(reply.get());
        if (property == nullptr || xcb_get_property_value_length(property) < 4) {
            return XCB_WINDOW_NONE;
        }
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    }

    // Opens a plain window of this client and asks the window manager to make it the active one.
    xcb_window_t openActiveWindow()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 600, 500, 200, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            5, "other");
        xcb_map_window(connection_, window);
        xcb_client_message_event_t activate{};
        activate.response_type = XCB_CLIENT_MESSAGE;
        activate.format = 32;
        activate.window = window;
        activate.type = atom("_NET_ACTIVE_WINDOW");
        activate.data.data32[0] = 2; // asked for by the user
        xcb_send_event(connection_, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&activate));
        xcb_flush(connection_);
        return window;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        const Reply reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                nullptr),
            &std::free);
        return reply ? static_cast<const xcb_intern_atom_reply_t*>(reply.get())->atom
                     : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

} // namespace

class FramedWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::optional<testing::InProcessQuilla> quilla_;
    OtherClient other_;

private slots:
    void init()
    {
        quilla_.emplace();
        QDir().mkpath(quilla_->dataFolder());
        QVERIFY(WriteLineFile((quilla_->dataFolder() + QStringLiteral("/zetra.sys")).toStdU16String(),
                              u"お名前：<--氏名１--> 様", quilla_->platform.Codec()));
        QCOMPARE(quilla_->form.Load(), StartUpResult::Running);
        QVERIFY(QTest::qWaitForWindowExposed(&quilla_->form));
        // A user reaches the toolbar only once the window manager has framed
        // the main window; the editor takes its frame from that one.
        QTRY_VERIFY(!quilla_->form.windowHandle()->frameMargins().isNull());
    }

    void cleanup()
    {
        testing::CloseLeftoverModals();
        quilla_.reset();
    }

    void editorFrameStandsAtTheCentreOfTheScreen()
    {
        const QRect screen = quilla_->form.screen()->geometry();
        QRect frame;
        QRect client;
        std::shared_ptr<testing::SeenBox> question;
        testing::WhenModalShows<Form2>([&](Form2* editor) {
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            const auto id = static_cast<xcb_window_t>(CurrentNativeWindow(*editor));
            // Framed: the window manager's frame is larger than the window.
            QTRY_VERIFY(other_.frameOf(id).height() > editor->height());
            // Let the window settle where it is going.
            QTest::qWait(200);
            frame = other_.frameOf(id);
            client = editor->geometry();
            question = AnswerNextBox(QStringLiteral("いいえ(N)"));
            editor->close();
        });
        QTest::mouseClick(quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(2)")), Qt::LeftButton);
        QVERIFY(question && question->answered);
        QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 1 &&
                     std::abs(frame.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QCOMPARE(client.size(), QSize(730, 516));
    }

    void toolbarTooltipShowsWhileAnotherProgramIsActive()
    {
        const xcb_window_t other = other_.openActiveWindow();
        // Only once the window manager has made the other window active: a
        // change of the active window that came after the tooltip would hide it.
        QTRY_COMPARE(other_.activeWindow(), other);
        QTRY_VERIFY(!quilla_->form.isActiveWindow());
        QWidget* exportPicture = quilla_->form.findChild<QWidget*>(QStringLiteral("Image1(8)"));
        // The real pointer, as the user's mouse moves it.
        QCursor::setPos(exportPicture->mapToGlobal(QPoint(10, 10)));
        QCursor::setPos(exportPicture->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        QCOMPARE(QToolTip::text(), QStringLiteral("エクセル：CSVファイルへエクスポート"));
        QVERIFY(!quilla_->form.isActiveWindow());
    }
};

} // namespace quilla

int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::FramedWindowsTest, quilla::testing::WindowManager>(argc,
                                                                                                       argv);
}

#include "FramedWindowsTest.moc"
