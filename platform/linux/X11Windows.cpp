#include "platform/linux/X11Windows.h"

#include <QString>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace quilla {

namespace {

// The data of a WM_COPYDATA record fits in a ClientMessage's 20 bytes after
// dwData, cbData and the sender: 8 bytes, the terminating NUL included.
constexpr std::size_t kMaxCopyDataBytes = 7;

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

std::string ToUtf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

void PutLittleEndian32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A connection of our own to $DISPLAY for the duration of one call, so that
// this works whatever Qt runs on (xcb, XWayland, offscreen).
class X11Connection
{
public:
    X11Connection()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
            xcb_screen_next(&screens);
        }
        if (screens.rem > 0) {
            root_ = screens.data->root;
        }
    }
    ~X11Connection() { xcb_disconnect(connection_); }
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // False when there is no display to talk to.
    bool Usable() const { return root_ != XCB_WINDOW_NONE; }

    xcb_atom_t Atom(std::string_view name) { return InternX11Atom(connection_, name); }

    // The top-level window titled exactly `title` for which `also` holds,
    // the one in front where several are, as Windows' FindWindow takes them:
    // from the window manager's client list in stacking order, or, where no
    // window manager keeps one, among the root's children (bottom to top as well).
    std::optional<xcb_window_t> FindTopLevel(std::u16string_view title,
                                             const std::function<bool(xcb_window_t)>& also = {})
    {
        const std::string wanted = ToUtf8(title);
        std::vector<xcb_window_t> candidates = WindowList(root_, Atom("_NET_CLIENT_LIST_STACKING"));
        if (candidates.empty()) {
            candidates = RootChildren();
        }
        const xcb_atom_t netWmName = Atom("_NET_WM_NAME");
        for (auto front = candidates.rbegin(); front != candidates.rend(); ++front) {
            const xcb_window_t window = *front;
            std::optional<std::string> name = Property(window, netWmName);
            if (!name) {
                name = Property(window, XCB_ATOM_WM_NAME);
            }
            if (name == wanted && (!also || also(window))) {
                return window;
            }
        }
        return std::nullopt;
    }

    // The first 32-bit number of the property `name` of `window`.
    std::optional<std::uint32_t> Number(xcb_window_t window, xcb_atom_t name)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
            return std::nullopt;
        }
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Who asks a window manager to activate a window, as _NET_ACTIVE_WINDOW
    // names them: an ordinary program gets the window only if the manager
    // agrees; a task bar acts for the user, and is obeyed.
    enum class Requestor : std::uint32_t
    {
        Application = 1,
        UserTool = 2,
    };

    void Activate(xcb_window_t window, xcb_window_t requestor, Requestor source = Requestor::Application)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = static_cast<std::uint32_t>(source);
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = requestor;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // For window managers that ignore the request, and where there is none.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        const auto raised =
            xcb_configure_window_checked(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // Waits until the server has carried both out: a busy server that sees
        // the connection close with requests still unread may drop them.
        const ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection_, raised));
    }

    // Delivers `message` to the client that owns `window`. Returns once the
    // server has taken it, and whether it could.
    bool Deliver(xcb_window_t window, const xcb_client_message_event_t& message)
    {
        const auto cookie = xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char*>(&message));
        const ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
        return !error;
    }

private:
    std::optional<std::string> Property(xcb_window_t window, xcb_atom_t name)
    {
        const auto cookie =
            xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) {
            return std::nullopt;
        }
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    std::vector<xcb_window_t> WindowList(xcb_window_t window, xcb_atom_t name)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, name, XCB_ATOM_WINDOW, 0, 1 << 16);
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) {
            return {};
        }
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
    }

    std::vector<xcb_window_t> RootChildren()
    {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) {
            return {};
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return {children, children + xcb_query_tree_children_length(tree.get())};
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

} // namespace

xcb_atom_t InternX11Atom(xcb_connection_t* connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void ActivateX11WindowByTitle(NativeWindow self, std::u16string_view title)
{
    X11Connection x11;
    if (!x11.Usable()) {
        return;
    }
    if (const auto window = x11.FindTopLevel(title)) {
        x11.Activate(*window, static_cast<xcb_window_t>(self));
    }
}

void ShowX11MainWindowOf(std::uint32_t pid, std::u16string_view title)
{
    X11Connection x11;
    if (!x11.Usable()) {
        return;
    }
    const xcb_atom_t processId = x11.Atom("_NET_WM_PID");
    const auto ofThatProcessAlone = [&](xcb_window_t window) {
        return x11.Number(window, processId) == pid && !x11.Number(window, XCB_ATOM_WM_TRANSIENT_FOR);
    };
    if (const auto window = x11.FindTopLevel(title, ofThatProcessAlone)) {
        // A window manager takes a minimised window out of its icon to activate it.
        x11.Activate(*window, XCB_WINDOW_NONE, X11Connection::Requestor::UserTool);
    }
}

bool SendX11CopyData(NativeWindow sender, std::u16string_view title, const std::string& ansiBytes)
{
    if (ansiBytes.size() > kMaxCopyDataBytes) {
        return false;
    }
    X11Connection x11;
    if (!x11.Usable()) {
        return false;
    }
    const auto window = x11.FindTopLevel(title);
    if (!window) {
        return false;
    }
    // The WM_COPYDATA record in 20 bytes: dwData, cbData (the bytes and their
    // NUL), the sender's window standing for wParam, then the bytes.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 8;
    message.window = *window;
    message.type = x11.Atom("WM_COPYDATA");
    std::uint8_t* record = message.data.data8;
    PutLittleEndian32(record, 0);
    PutLittleEndian32(record + 4, static_cast<std::uint32_t>(ansiBytes.size() + 1));
    PutLittleEndian32(record + 8, static_cast<std::uint32_t>(sender));
    std::memcpy(record + 12, ansiBytes.data(), ansiBytes.size()); // the NUL is already there
    return x11.Deliver(*window, message);
}

} // namespace quilla
