// xdnd_drop, the tests' drag source, on an X server of the test's own with a
// window manager: against Qt's handling of drops, which Quilla's windows take
// drops with, and against a target written from the protocol alone, which
// shows each message and each answer to a request for the data.
#include "tests/support/OwnDisplayMain.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XdndDropRun.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMap>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

// Registers the offer list with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// carry it as a column of test data.
Q_DECLARE_METATYPE(quilla::testing::XdndOffers)

namespace quilla {

using testing::RunXdndDrop;
using testing::XdndDropOutput;
using testing::XdndOffers;

namespace {

// Owns a reply from an xcb_*_reply call, which the caller must free with std::free; a null pointer
// stands for a failed request.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

// Interns `name` with only_if_exists set to 0, so the server creates the atom if it has none yet;
// this costs one round trip and gives XCB_ATOM_NONE when the reply fails.
xcb_atom_t Atom(xcb_connection_t* connection, const QByteArray& name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The line xdnd_drop writes once it has found its target.
QString TargetLine(xcb_window_t window, std::uint32_t version)
{
    // The window is written in lowercase hex without padding, so window 0x1a00003 at version 5
    // gives "target 0x1a00003 version 5\n".
    return QStringLiteral("target 0x%1 version %2\n").arg(window, 0, 16).arg(version);
}

// Whether `errors` is the one line a failed drop explains itself with.
bool OneLine(const QString& errors)
{
    // Size above 1 rules out a lone "\n", and the count rules out more lines: "refused\n" passes,
    // while "" and "a\nb\n" fail.
    return errors.size() > 1 && errors.endsWith(QLatin1Char('\n')) && errors.count(QLatin1Char('\n')) == 1;
}

// What a widget's dropEvent found in the drop's QMimeData.
struct Dropped
{
    // The number of dropEvent calls; the other fields hold only the last drop's contents.
    int drops = 0;
    QStringList formats;
    // The bytes of every format, keyed by its name, so the test can compare each offer's bytes
    // with what arrived.
    QMap<QString, QByteArray> bytes;
    QList<QUrl> urls;
    QString text;
    QString html;
};

// Takes every drop and records what it carried, as the QMimeData shows it.
class DropRecorder : public QWidget
{
public:
    // Without accepting drops, Qt would deliver no drag events to this widget.
    DropRecorder() { setAcceptDrops(true); }

    Dropped dropped;

protected:
    // Accepting on enter and on each move lets Qt answer the source that the drop is welcome here.
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    // Records the formats in the order QMimeData lists them, because the tests compare that order
    // with the order of the offers.
    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* carried = event->mimeData();
        ++dropped.drops;
        dropped.formats = carried->formats();
        for (const QString& format : dropped.formats) {
            dropped.bytes[format] = carried->data(format);
        }
        dropped.urls = carried->urls();
        dropped.text = carried->text();
        dropped.html = carried->html();
        // Accepting the drop makes it count as taken, which the tests expect to see as
        // kXdndDropped.
        event->acceptProposedAction();
    }
};

// A connection of the test's own to the display, to see the windows as the X
// server has them.
class XView
{
public:
    // Connects to $DISPLAY, the display the test runs on; a failed connection is not checked here.
    XView() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~XView() { xcb_disconnect(connection_); }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    // The root window of the first screen, which xcb_setup_roots_iterator yields first.
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    // Where `window`'s top left corner is on the screen.
    QPoint rootPosition(xcb_window_t window)
    {
        // Translates the window's (0, 0) into root coordinates; on failure it gives (-1, -1),
        // which matches no window's real position.
        const Reply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr),
            &std::free);
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    }

    // The parent from the query tree, which tells whether the window manager has put the window
    // inside a frame.
    xcb_window_t parent(xcb_window_t window)
    {
        const Reply<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &std::free);
        return reply ? reply->parent : xcb_window_t{XCB_NONE};
    }

    // Whether no window at all stands at `point`, only the root.
    bool bare(const QPoint& point)
    {
        // Translating from the root to itself reports in `child` the top-level window that
        // contains the point, or XCB_NONE when only the root is there.
        const Reply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(connection_,
                                            xcb_translate_coordinates(connection_, root(), root(),
                                                                      static_cast<std::int16_t>(point.x()),
                                                                      static_cast<std::int16_t>(point.y())),
                                            nullptr),
            &std::free);
        return reply && reply->child == XCB_NONE;
    }

private:
    // Opened in the constructor and closed in the destructor; copying is deleted, so only one
    // object ever disconnects it.
    xcb_connection_t* connection_;
};

// A drop target written from the protocol alone, as a program of another
// toolkit has one: an override-redirect window with XdndAware, on a
// connection of its own. On a thread of its own it answers the source as told
// and records what came, asking for the data meanwhile as a target may while
// the pointer moves over it.
class HandMadeTarget
{
public:
    // How run() answers the source once it has asked for the data.
    enum class Answer
    {
        Take,    // accepts, then finishes having taken the drop
        Refuse,  // refuses in its XdndStatus
        NotTake, // accepts, then finishes without taking the drop
        Silent,  // never answers
    };

    // Written only by the player thread and read after seen() has joined it.
    struct Seen
    {
        std::optional<xcb_client_message_event_t> enter;
        std::optional<xcb_client_message_event_t> position;
        std::optional<xcb_client_message_event_t> drop;
        bool left = false;
        std::vector<xcb_atom_t> typeList;       // XdndTypeList on the source window
        xcb_window_t owner = XCB_NONE;          // XdndSelection's owner during the drag
        std::vector<xcb_atom_t> targets;        // the answer to TARGETS
        bool unknownRefused = false;            // a type not offered was refused
        std::optional<QByteArray> firstOffer;   // the data of the first type in XdndEnter
        std::optional<QByteArray> earlyRequest; // the first type asked for before the source's time
    };

    // Override-redirect keeps the window manager from framing or moving the window, so it stays
    // exactly at `area`. Values passed to xcb_create_window must follow the order of the mask
    // bits, which is why the back pixel comes before the override flag.
    HandMadeTarget(std::uint32_t version, const QRect& area)
        : connection_(xcb_connect(nullptr, nullptr)), area_(area)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->white_pixel, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root,
                          static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                          static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(area.height()),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        // XdndAware holds a single 32-bit item, the version the target claims; the tests expect
        // the source to speak the lower of that and 5 (4 stays 4, 7 becomes 5).
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom("XdndAware"), XCB_ATOM_ATOM, 32,
                            1, &version);
        xcb_map_window(connection_, window_);
        // Waits at most 5 s for the map to take effect; callers check viewable() afterwards and do
        // not trust this loop.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!viewable() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Joins the thread before disconnecting, because run() still uses the connection until it
    // returns.
    ~HandMadeTarget()
    {
        if (player_.joinable()) {
            player_.join();
        }
        xcb_disconnect(connection_);
    }
    HandMadeTarget(const HandMadeTarget&) = delete;
    HandMadeTarget& operator=(const HandMadeTarget&) = delete;

    xcb_window_t window() const { return window_; }
    QPoint centre() const { return area_.center(); }
    // Asks the server for the map state, which costs one round trip.
    bool viewable()
    {
        const Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_),
                                            nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    // Interned on this connection, but atoms are server-wide, so these are the same values
    // xdnd_drop sees.
    xcb_atom_t atom(const char* name) { return Atom(connection_, name); }

    // Starts answering the source's messages.
    void play(Answer answer)
    {
        // Call this at most once per target and before the drag starts, so the thread is already
        // waiting for XdndEnter; assigning to a thread that is still joinable would end the
        // program.
        player_ = std::thread([this, answer] { run(answer); });
    }
    // What came, once the drag is over (at most 15 s after play).
    const Seen& seen()
    {
        // Joining ensures the thread has stopped writing seen_; run() stops by its 15 s deadline
        // at the latest.
        if (player_.joinable()) {
            player_.join();
        }
        return seen_;
    }

private:
    using Event = Reply<xcb_generic_event_t>;

    // Each step needs the one before it, and a missing message ends the run with what has been
    // recorded so far. In XdndEnter, data32[0] is the source window, bit 0 of data32[1] says
    // whether more types are listed in XdndTypeList, and data32[2..4] hold the first three types.
    void run(Answer answer)
    {
        deadline_ = Clock::now() + std::chrono::seconds(15);
        seen_.enter = awaitMessage({atom("XdndEnter")});
        if (!seen_.enter) {
            return;
        }
        const xcb_window_t source = seen_.enter->data.data32[0];
        if ((seen_.enter->data.data32[1] & 1) != 0) {
            seen_.typeList = typeList(source);
        }
        seen_.position = awaitMessage({atom("XdndPosition")});
        if (!seen_.position) {
            return;
        }
        // The source's timestamp from XdndPosition, which the selection requests below are made
        // with.
        const xcb_timestamp_t time = seen_.position->data.data32[3];
        // Read while the drag is under way, to check that the source window owns XdndSelection.
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, atom("XdndSelection")), nullptr),
            &std::free);
        seen_.owner = owner ? owner->owner : xcb_window_t{XCB_NONE};
        // TARGETS comes back as 32-bit atoms, so a reply of 16 bytes gives 4 atoms.
        if (const auto targets = fetch(atom("TARGETS"), time)) {
            seen_.targets.resize(static_cast<std::size_t>(targets->size()) / sizeof(xcb_atom_t));
            std::memcpy(seen_.targets.data(), targets->data(), seen_.targets.size() * sizeof(xcb_atom_t));
        }
        // A type that was never offered should be turned down, which fetch reports as no value.
        seen_.unknownRefused = !fetch(atom("application/x-not-offered"), time).has_value();
        // A request one tick before the source's time should be turned down, since it asks for the
        // selection from before the source took it.
        seen_.earlyRequest = fetch(seen_.enter->data.data32[2], time - 1);
        // These requests come before XdndStatus, while the source is still waiting for an answer
        // to its position.
        seen_.firstOffer = fetch(seen_.enter->data.data32[2], time);

        // A Silent target sends nothing, so the source hits its own timeout and leaves.
        if (answer != Answer::Silent) {
            const bool accept = answer != Answer::Refuse;
            // XdndStatus carries the target window, the accept flag in bit 0, a zero rectangle in
            // the two middle words, and the action, which is none on refusal.
            send(source, "XdndStatus",
                 {window_, accept ? 1u : 0u, 0, 0, accept ? atom("XdndActionCopy") : 0});
        }
        // After a refusal or silence the tests expect XdndLeave; otherwise they expect XdndDrop.
        const auto next = awaitMessage({atom("XdndDrop"), atom("XdndLeave")});
        if (!next) {
            return;
        }
        if (next->type == atom("XdndLeave")) {
            seen_.left = true;
            return;
        }
        // XdndFinished reports whether the drop was taken (bit 0) and which action was done;
        // NotTake accepts in its status but sends 0 here.
        seen_.drop = next;
        const bool taken = answer == Answer::Take;
        send(source, "XdndFinished", {window_, taken ? 1u : 0u, taken ? atom("XdndActionCopy") : 0, 0, 0});
    }

    // The connection is flushed first, then any queued event is returned. Otherwise it waits on
    // the socket until something arrives or the deadline passes, and returns null on a timeout or
    // a connection error.
    Event nextEvent()
    {
        for (;;) {
            // Flushed before looking: a flush may read what came meanwhile.
            xcb_flush(connection_);
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return Event(event, &std::free);
            }
            // Rounding up means a remainder of 0.4 ms still waits 1 ms, instead of polling with 0
            // and spinning.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return Event(nullptr, &std::free);
            }
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&display, 1, static_cast<int>(left.count()));
        }
    }

    // Events that are not client messages, and client messages of other types, are dropped until
    // one of `types` arrives or nextEvent gives up.
    std::optional<xcb_client_message_event_t> awaitMessage(const std::vector<xcb_atom_t>& types)
    {
        while (const Event event = nextEvent()) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            // Masking with 0x7f clears the bit the server sets on events sent with SendEvent,
            // which is how the source delivers its messages.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                std::find(types.begin(), types.end(), message->type) != types.end()) {
                return *message;
            }
        }
        return std::nullopt;
    }

    // Reads at most 64 four-byte units, which is 64 atoms. An absent property or one that is not
    // format 32 gives an empty list.
    std::vector<xcb_atom_t> typeList(xcb_window_t source)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, source, atom("XdndTypeList"), XCB_ATOM_ATOM, 0, 64),
                nullptr),
            &std::free);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
    }

    // Asks the source for XdndSelection as `target`; the bytes it wrote, none
    // if it refused.
    std::optional<QByteArray> fetch(xcb_atom_t target, xcb_timestamp_t time)
    {
        // The reply lands in this property on the target's own window.
        const xcb_atom_t property = atom("HAND_MADE_TARGET_DATA");
        xcb_convert_selection(connection_, window_, atom("XdndSelection"), target, property, time);
        xcb_flush(connection_);
        // Other events that arrive while this waits are discarded; only the first SelectionNotify
        // is used.
        while (const Event event = nextEvent()) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                continue;
            }
            const auto* notice = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notice->property == XCB_ATOM_NONE) {
                return std::nullopt;
            }
            // The delete flag removes the property once it has been read, so the next fetch starts
            // from an empty one; at most 1 << 16 units of 4 bytes (256 KiB) are read.
            const Reply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 1, window_, property,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                                       nullptr),
                &std::free);
            if (!reply) {
                return std::nullopt;
            }
            return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              xcb_get_property_value_length(reply.get()));
        }
        return std::nullopt;
    }

    // An empty event mask delivers the message to the client that created `source`, which is
    // xdnd_drop.
    void send(xcb_window_t source, const char* type, const std::array<std::uint32_t, 5>& data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = source;
        message.type = atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(connection_, 0, source, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    QRect area_;
    xcb_window_t window_ = XCB_NONE;
    // Set at the start of run() and read by nextEvent(), so every wait in one run shares a single
    // 15 s limit.
    Clock::time_point deadline_;
    Seen seen_;
    // The thread play() starts, joined by seen() or the destructor.
    std::thread player_;
};

// Where the hand-made targets stand: away from the test's Qt window.
const QRect kHandMadeArea(700, 520, 240, 160);

// Four types are one more than XdndEnter can carry, so the source must set the list flag and list
// all four in XdndTypeList.
XdndOffers FourOffers()
{
    return {{QStringLiteral("text/uri-list"), "file:///srv/mail/order.eml\r\n"},
            {QStringLiteral("text/plain"), "ご注文ありがとうございます。\n"},
            {QStringLiteral("text/html"), "<p>ご注文ありがとうございます。</p>"},
            {QStringLiteral("message/rfc822"), "Subject: order\r\n\r\nbody\r\n"}};
}

} // namespace
} // namespace quilla

// Lets Answer be a column in answersEndTheDrag_data.
Q_DECLARE_METATYPE(quilla::HandMadeTarget::Answer)

namespace quilla {

// The tests run on the display and window manager that main sets up. The Qt window holds three
// drop areas side by side, and the hand-made target stands apart from it.
class XdndDropTest : public QObject
{
    Q_OBJECT

private:
    // A connection of its own, used to check window geometry against the X server's view.
    XView x_;
    std::unique_ptr<QWidget> window_;
    QPlainTextEdit* editor_ = nullptr;
    DropRecorder* recorder_ = nullptr;
    // Never made to accept drops, so a drag over it is refused.
    QWidget* refuser_ = nullptr;

    // The middle of `widget` on the screen.
    static QPoint centreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

private slots:
    // Each part is at least 200×200, so the centre of each lies well inside it and away from its
    // neighbours.
    void initTestCase()
    {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window_.get());
        editor_ = new QPlainTextEdit;
        recorder_ = new DropRecorder;
        refuser_ = new QWidget; // takes no drops, nor does its window
        for (QWidget* part : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(recorder_), refuser_}) {
            part->setMinimumSize(200, 200);
            layout->addWidget(part);
        }
        window_->move(20, 20);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Framed by the window manager: XdndAware is on the client window inside the frame.
        QTRY_VERIFY(x_.parent(static_cast<xcb_window_t>(window_->winId())) != x_.root());
        // Qt maps a drop's root coordinates with its idea of where the window
        // is: it must agree with the X server's.
        QTRY_COMPARE(window_->mapToGlobal(QPoint(0, 0)),
                     x_.rootPosition(static_cast<xcb_window_t>(window_->winId())));
        // Keeps points inside the hand-made target off the Qt window, so each drop reaches only
        // the window it aims at.
        QVERIFY(!window_->frameGeometry().intersects(kHandMadeArea));
    }

    void cleanupTestCase() { window_.reset(); }

    // Resets what the recorder and the editor hold, because each test and each data row checks for
    // exactly one drop.
    void init()
    {
        recorder_->dropped = Dropped();
        editor_->clear();
    }

    // Each offer arrives as its own format with its bytes as they were, and
    // QMimeData reads the URLs, the text and the HTML from them.
    void offersArriveAsFormats_data()
    {
        QTest::addColumn<XdndOffers>("offers");
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");

        // A non-ASCII folder name checks that the URLs survive encoding.
        const QString folder = QDir::homePath() + QStringLiteral("/メール");
        QTest::newRow("plain text")
            << XdndOffers{{QStringLiteral("text/plain"),
                           QStringLiteral("お名前：山田 太郎 様\nご住所：東京都\n").toUtf8()}}
            << QList<QUrl>() << QStringLiteral("お名前：山田 太郎 様\nご住所：東京都\n") << QString();
        // The space in "注文 1.eml" and the '#' in "order#2.eml" are percent-encoded by toEncoded,
        // and QMimeData::urls must decode them back.
        const QList<QUrl> files{QUrl::fromLocalFile(folder + QStringLiteral("/注文 1.eml")),
                                QUrl::fromLocalFile(folder + QStringLiteral("/order#2.eml"))};
        QTest::newRow("two files") << XdndOffers{{QStringLiteral("text/uri-list"),
                                                  files[0].toEncoded() + "\r\n" + files[1].toEncoded() +
                                                      "\r\n"}}
                                   << files << QString() << QString();
        const QByteArray page = "<html><head><meta charset=\"utf-8\"></head>"
                                "<body><p>注文番号 <b>A-1234</b></p></body></html>";
        // QMimeData takes its text from text/plain and its HTML from text/html, so each expected
        // value comes from its own offer.
        QTest::newRow("html beside plain text")
            << XdndOffers{{QStringLiteral("text/html"), page},
                          {QStringLiteral("text/plain"), QStringLiteral("注文番号 A-1234").toUtf8()}}
            << QList<QUrl>() << QStringLiteral("注文番号 A-1234") << QString::fromUtf8(page);
        // More than three types: the source lists them in XdndTypeList.
        QTest::newRow("four types") << FourOffers()
                                    << QList<QUrl>{QUrl(QStringLiteral("file:///srv/mail/order.eml"))}
                                    << QStringLiteral("ご注文ありがとうございます。\n")
                                    << QStringLiteral("<p>ご注文ありがとうございます。</p>");
        // The type ends at the last '=' of its argument.
        QTest::newRow("type with a charset")
            << XdndOffers{{QStringLiteral("text/plain;charset=utf-8"),
                           QStringLiteral("件名：お問い合わせ").toUtf8()}}
            << QList<QUrl>() << QStringLiteral("件名：お問い合わせ") << QString();
    }

    // Comparing the format lists checks both the set of types and their order against the offers.
    void offersArriveAsFormats()
    {
        QFETCH(XdndOffers, offers);
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, html);

        XdndDropOutput said;
        QCOMPARE(RunXdndDrop(centreOf(recorder_), offers, &said), testing::kXdndDropped);
        QCOMPARE(recorder_->dropped.drops, 1);
        QStringList types;
        for (const auto& [type, bytes] : offers) {
            types << type;
            QCOMPARE(recorder_->dropped.bytes.value(type), bytes);
        }
        QCOMPARE(recorder_->dropped.formats, types);
        QCOMPARE(recorder_->dropped.urls, urls);
        QCOMPARE(recorder_->dropped.text, text);
        QCOMPARE(recorder_->dropped.html, html);
        // Found through the window manager's frame.
        QVERIFY2(said.output.startsWith(TargetLine(static_cast<xcb_window_t>(window_->winId()), 5)),
                 qPrintable(said.output));
        QVERIFY2(said.errors.isEmpty(), qPrintable(said.errors));
    }

    // Beyond what one request may carry, the data goes piecewise (INCR) and
    // arrives whole.
    void megabytesArriveInPieces()
    {
        // Each line is 7 digits plus 23 bytes, 30 in all, so 104858 lines give 3145740 bytes,
        // which are cut to exactly 3145728 to match the byte count in xdnd_drop's report.
        QByteArray mail;
        for (int line = 0; mail.size() < 3 * 1024 * 1024; ++line) {
            mail += QByteArray::number(line).rightJustified(7, '0') + " a line of a long mail\n";
        }
        mail.truncate(3 * 1024 * 1024);

        XdndDropOutput said;
        QCOMPARE(RunXdndDrop(centreOf(recorder_), {{QStringLiteral("text/plain"), mail}}, &said),
                 testing::kXdndDropped);
        QCOMPARE(recorder_->dropped.drops, 1);
        // QVERIFY instead of QCOMPARE means a failure does not print 3 MiB of data.
        QVERIFY(recorder_->dropped.bytes.value(QStringLiteral("text/plain")) == mail);
        QVERIFY(recorder_->dropped.text.toUtf8() == mail);
        // MultilineOption lets ^ and $ match the "served" line wherever it appears in the output;
        // more than one piece shows the data went through INCR.
        const QRegularExpressionMatch piecewise =
            QRegularExpression(QStringLiteral("^served text/plain 3145728 bytes in (\\d+) pieces$"),
                               QRegularExpression::MultilineOption)
                .match(said.output);
        QVERIFY2(piecewise.hasMatch(), qPrintable(said.output));
        QVERIFY(piecewise.captured(1).toInt() > 1);
    }

    // Quilla's text boxes are QPlainTextEdits: they insert the plain text, of
    // an HTML drop too.
    void textBoxTakesThePlainText_data()
    {
        QTest::addColumn<XdndOffers>("offers");
        QTest::addColumn<QString>("expected");

        // The editor stores "\r\n" as "\n", so the expected text has no carriage return.
        QTest::newRow("plain text")
            << XdndOffers{{QStringLiteral("text/plain"),
                           QStringLiteral("ご注文内容\r\n商品：りんご ×2\n").toUtf8()}}
            << QStringLiteral("ご注文内容\n商品：りんご ×2\n");
        // Only the plain text is expected, not the HTML markup or its bold formatting.
        QTest::newRow("html beside plain text")
            << XdndOffers{{QStringLiteral("text/html"),
                           QStringLiteral("<p><b>お届け先</b>：大阪府</p>").toUtf8()},
                          {QStringLiteral("text/plain"), QStringLiteral("お届け先：大阪府").toUtf8()}}
            << QStringLiteral("お届け先：大阪府");
    }

    void textBoxTakesThePlainText()
    {
        QFETCH(XdndOffers, offers);
        QFETCH(QString, expected);

        XdndDropOutput said;
        // The drop aims at the viewport, the widget inside the scroll area that shows the text.
        QCOMPARE(RunXdndDrop(centreOf(editor_->viewport()), offers, &said), testing::kXdndDropped);
        QCOMPARE(editor_->toPlainText(), expected);
    }

    // The refusal comes from the Qt window itself, whose target line is still printed. The second
    // drop, made without `said`, shows that a refused drag leaves the window able to take the next
    // one.
    void widgetWithoutDropsRefuses()
    {
        XdndDropOutput said;
        QCOMPARE(RunXdndDrop(centreOf(refuser_), {{QStringLiteral("text/plain"), "refused"}}, &said),
                 testing::kXdndRefused);
        QVERIFY2(OneLine(said.errors) && said.errors.contains(QStringLiteral("refused")),
                 qPrintable(said.errors));
        QVERIFY(said.output.startsWith(TargetLine(static_cast<xcb_window_t>(window_->winId()), 5)));
        // The widgets that take drops got nothing.
        QCOMPARE(recorder_->dropped.drops, 0);
        QCOMPARE(editor_->toPlainText(), QString());
        // The window takes the next drag as usual.
        QCOMPARE(RunXdndDrop(centreOf(recorder_), {{QStringLiteral("text/plain"), "next"}}),
                 testing::kXdndDropped);
        QCOMPARE(recorder_->dropped.text, QStringLiteral("next"));
    }

    void nothingToDropOnto()
    {
        // The test first makes sure nothing stands at 1000,10, so the failure comes from there
        // being no target and not from a stray window.
        const QPoint bare(1000, 10);
        QVERIFY(x_.bare(bare));
        XdndDropOutput said;
        QCOMPARE(RunXdndDrop(bare, {{QStringLiteral("text/plain"), "lost"}}, &said), testing::kXdndTrouble);
        QVERIFY2(OneLine(said.errors) &&
                     said.errors.contains(QStringLiteral("no XdndAware window at 1000,10")),
                 qPrintable(said.errors));
    }

    // The messages as the protocol has them, whatever toolkit reads them.
    void protocolMessages_data()
    {
        // awareVersion goes into XdndAware, spokenVersion is what XdndEnter must carry, and listed
        // says whether the type-list flag must be set.
        QTest::addColumn<std::uint32_t>("awareVersion");
        QTest::addColumn<XdndOffers>("offers");
        QTest::addColumn<std::uint32_t>("spokenVersion");
        QTest::addColumn<bool>("listed");

        QTest::newRow("two types in the message") << std::uint32_t{5}
                                                  << XdndOffers{{QStringLiteral("text/plain"), "plain"},
                                                                {QStringLiteral("text/html"), "<p>html</p>"}}
                                                  << std::uint32_t{5} << false;
        QTest::newRow("four types listed, an older target")
            << std::uint32_t{4} << FourOffers() << std::uint32_t{4} << true;
        QTest::newRow("a newer target")
            << std::uint32_t{7} << XdndOffers{{QStringLiteral("text/plain"), "plain"}} << std::uint32_t{5}
            << false;
    }

    // The hand-made target sees the raw messages, so each field is checked against the XDND layout
    // without a toolkit in between.
    void protocolMessages()
    {
        QFETCH(std::uint32_t, awareVersion);
        QFETCH(XdndOffers, offers);
        QFETCH(std::uint32_t, spokenVersion);
        QFETCH(bool, listed);

        HandMadeTarget target(awareVersion, kHandMadeArea);
        QVERIFY(target.viewable());
        std::vector<xcb_atom_t> types;
        for (const auto& offer : offers) {
            // Interned on the target's connection, these atoms are the values the source puts into
            // its messages.
            types.push_back(target.atom(offer.first.toUtf8().constData()));
        }
        const xcb_atom_t copy = target.atom("XdndActionCopy");
        // Started before the drop runs, so the thread is already waiting when XdndEnter arrives.
        target.play(HandMadeTarget::Answer::Take);
        XdndDropOutput said;
        const int status = RunXdndDrop(target.centre(), offers, &said);
        // Joins the player thread, which has seen the whole drag because RunXdndDrop has returned
        // by now.
        const HandMadeTarget::Seen& seen = target.seen();
        QVERIFY2(status == testing::kXdndDropped, qPrintable(said.errors));
        QVERIFY(said.output.startsWith(TargetLine(target.window(), spokenVersion)));
        QVERIFY(seen.enter && seen.position && seen.drop);

        const xcb_window_t source = seen.enter->data.data32[0];
        QVERIFY(source != XCB_NONE);
        QCOMPARE(seen.owner, source);
        QCOMPARE(seen.enter->window, target.window());
        // The version sits in the top byte of data32[1].
        QCOMPARE(seen.enter->data.data32[1] >> 24, spokenVersion);
        QCOMPARE((seen.enter->data.data32[1] & 1) != 0, listed);
        // XdndEnter carries at most three types and pads with NONE: two offers give [t0, t1,
        // NONE], and four give the first three.
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(seen.enter->data.data32[2 + i], i < types.size() ? types[i] : xcb_atom_t{XCB_ATOM_NONE});
        }
        QCOMPARE(seen.typeList, listed ? types : std::vector<xcb_atom_t>());

        QCOMPARE(seen.position->window, target.window());
        QCOMPARE(seen.position->data.data32[0], source);
        const QPoint at = target.centre();
        // The position packs x into the high 16 bits and y into the low 16. kHandMadeArea's centre
        // is (819, 599), so the word is 819 × 65536 + 599.
        QCOMPARE(seen.position->data.data32[2], static_cast<std::uint32_t>((at.x() << 16) | at.y()));
        QCOMPARE(seen.position->data.data32[4], copy);
        const xcb_timestamp_t time = seen.position->data.data32[3];
        // XCB_CURRENT_TIME is 0; a real timestamp is needed for the selection requests and for
        // XdndDrop.
        QVERIFY(time != XCB_CURRENT_TIME);

        // While the pointer moves, the data is there to look at, for the
        // source's time of ownership on.
        for (const xcb_atom_t type : types) {
            QVERIFY(std::find(seen.targets.begin(), seen.targets.end(), type) != seen.targets.end());
        }
        QVERIFY(std::find(seen.targets.begin(), seen.targets.end(), target.atom("TARGETS")) !=
                seen.targets.end());
        QVERIFY(seen.unknownRefused);
        QVERIFY(!seen.earlyRequest);
        // The first type from XdndEnter answered with the first offer's bytes, unchanged.
        QCOMPARE(seen.firstOffer, std::optional<QByteArray>(offers.front().second));
        QVERIFY2(said.output.contains(QStringLiteral("\nrefused application/x-not-offered\n")),
                 qPrintable(said.output));

        QCOMPARE(seen.drop->window, target.window());
        QCOMPARE(seen.drop->data.data32[0], source);
        // XdndDrop must repeat the timestamp of the last XdndPosition.
        QCOMPARE(seen.drop->data.data32[2], time);
        QVERIFY(!seen.left);
    }

    // How the target's answers end the drag, and xdnd_drop with it.
    void answersEndTheDrag_data()
    {
        QTest::addColumn<HandMadeTarget::Answer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("left");

        // `dropped` says whether XdndDrop reached the target, and `left` whether XdndLeave did
        // instead.
        QTest::newRow("taken") << HandMadeTarget::Answer::Take << testing::kXdndDropped << true << false;
        QTest::newRow("refused") << HandMadeTarget::Answer::Refuse << testing::kXdndRefused << false << true;
        QTest::newRow("finished without taking")
            << HandMadeTarget::Answer::NotTake << testing::kXdndNotTaken << true << false;
        // Takes the 10 s xdnd_drop waits before it gives up.
        QTest::newRow("silent") << HandMadeTarget::Answer::Silent << testing::kXdndSilent << false << true;
    }

    // The run is timed so the silent case can be checked against xdnd_drop's 10 s limit.
    void answersEndTheDrag()
    {
        QFETCH(HandMadeTarget::Answer, answer);
        QFETCH(int, status);
        QFETCH(bool, dropped);
        QFETCH(bool, left);

        HandMadeTarget target(5, kHandMadeArea);
        QVERIFY(target.viewable());
        target.play(answer);
        XdndDropOutput said;
        const auto started = Clock::now();
        QCOMPARE(RunXdndDrop(target.centre(), {{QStringLiteral("text/plain"), "body"}}, &said), status);
        const auto took = Clock::now() - started;
        const HandMadeTarget::Seen& seen = target.seen();
        QCOMPARE(seen.drop.has_value(), dropped);
        QVERIFY2(seen.left == left, qPrintable(said.output + said.errors));
        if (status == testing::kXdndDropped) {
            QVERIFY2(said.errors.isEmpty(), qPrintable(said.errors));
        } else {
            // Every outcome other than a drop must explain itself in exactly one line on standard
            // error.
            QVERIFY2(OneLine(said.errors), qPrintable(said.errors));
        }
        if (answer == HandMadeTarget::Answer::Silent) {
            // The silent run must take at least the 10 s timeout, and it stays under 20 s, well
            // below RunXdndDrop's one-minute limit.
            QVERIFY(took >= std::chrono::seconds(10) && took < std::chrono::seconds(20));
        }
    }
};

} // namespace quilla

// Runs XdndDropTest with a WindowManager on a display of the test's own.
int main(int argc, char* argv[])
{
    return quilla::testing::RunOnOwnDisplay<quilla::XdndDropTest, quilla::testing::WindowManager>(argc, argv);
}

#include "XdndDropTest.moc"
