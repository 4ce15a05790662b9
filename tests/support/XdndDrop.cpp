// xdnd_drop X Y TYPE=FILE [TYPE=FILE ...]
//
// Drops the bytes of the files onto the window at root coordinates X,Y the way
// another program's drag source does, through the X drag-and-drop protocol
// (XDND, version 5): each TYPE (a MIME type, such as text/uri-list or
// text/plain;charset=utf-8) is offered with the bytes of its FILE. The type
// ends at the last '=', so a type may carry parameters and a FILE must not
// contain '='.
//
// The target is the innermost window at X,Y that carries XdndAware: under a
// window manager that is the client window inside the frame. The tool owns
// XdndSelection with a source window of its own (never mapped), offers the
// types, proposes a copy at X,Y and drops once the target accepts, serving the
// target's requests for the data (INCR for data beyond one request) until the
// target says it has finished.
//
// Standard output names the target ("target 0x... version N") and each
// request served ("served TYPE N bytes", "... in K pieces" when sent
// piecewise, "refused TYPE" for a type it does not offer).
//
// Exit status: 0 the target took the drop and finished; 1 bad arguments, an
// unreadable file, no display or no drop-aware window at X,Y; 2 the target
// refused the drop (the tool left); 3 the target finished without taking the
// drop; 4 the target fell silent for 10 seconds. Every status but 0 comes with
// one line on standard error.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long the tool waits for the X server or the target to make any progress.
constexpr auto kPatience = std::chrono::seconds(10);
// The newest protocol version the tool speaks; older targets are spoken to in theirs.
constexpr std::uint32_t kOwnVersion = 5;
// Versions before 3 differ in the messages' layout and are no longer in use.
constexpr std::uint32_t kOldestVersion = 3;

enum Status : int
{
    kDropped = 0,
    kTrouble = 1,
    kRefused = 2,
    kNotTaken = 3,
    kSilent = 4,
};

class Failure : public std::runtime_error
{
public:
    Failure(Status status, const std::string& message) : std::runtime_error(message), status_(status) {}
    Status status() const { return status_; }

private:
    Status status_;
};

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
using Event = Reply<xcb_generic_event_t>;

std::string Hex(std::uint32_t id)
{
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

struct Offer
{
    std::string type;
    std::string bytes;
    xcb_atom_t atom = XCB_ATOM_NONE;
};

struct Arguments
{
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::vector<Offer> offers;
};

std::int16_t Coordinate(std::string_view text)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 0x7fff) {
        throw Failure(kTrouble, "not a screen coordinate: " + std::string(text));
    }
    return static_cast<std::int16_t>(value);
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        throw Failure(kTrouble, "cannot open " + path);
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw Failure(kTrouble, "cannot read " + path);
    }
    // INCR announces the size in 32 bits.
    if (bytes.size() > UINT32_MAX) {
        throw Failure(kTrouble, path + " is too large to offer");
    }
    return bytes;
}

Arguments ParseArguments(int argc, char* argv[])
{
    if (argc < 4) {
        throw Failure(kTrouble, "usage: xdnd_drop X Y TYPE=FILE [TYPE=FILE ...]");
    }
    Arguments arguments;
    arguments.x = Coordinate(argv[1]);
    arguments.y = Coordinate(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string_view offer = argv[i];
        const auto split = offer.rfind('=');
        if (split == std::string_view::npos || split == 0 || split + 1 == offer.size()) {
            throw Failure(kTrouble, "not TYPE=FILE: " + std::string(offer));
        }
        const std::string type(offer.substr(0, split));
        if (std::any_of(arguments.offers.begin(), arguments.offers.end(),
                        [&](const Offer& earlier) { return earlier.type == type; })) {
            throw Failure(kTrouble, "offered twice: " + type);
        }
        arguments.offers.push_back({type, FileBytes(std::string(offer.substr(split + 1))), XCB_ATOM_NONE});
    }
    return arguments;
}

// The window that takes the drop and the protocol version both sides speak.
struct Target
{
    xcb_window_t window = XCB_NONE;
    std::uint32_t version = 0;
};

// An offer sent piecewise (INCR): each time the requestor deletes the
// property, the next piece goes in; an empty piece ends the transfer.
struct Transfer
{
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    const Offer* offer = nullptr;
    std::size_t sent = 0;
    int pieces = 0;
};

class DragSource
{
public:
    explicit DragSource(std::vector<Offer> offers) : offers_(std::move(offers))
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            xcb_disconnect(connection_);
            throw Failure(kTrouble, "cannot connect to the X display");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        // What one ChangeProperty request may carry without the BIG-REQUESTS
        // extension, as requestors expect of a selection owner; more goes by INCR.
        pieceBytes_ = static_cast<std::uint32_t>(setup->maximum_request_length * 4u -
                                                 sizeof(xcb_change_property_request_t));
        for (Offer& offer : offers_) {
            offer.atom = atom(offer.type);
        }
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(connection_, 0, window_, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    }
    ~DragSource()
    {
        // Closed right after its last requests, the connection may lose them
        // on the server's side, and a target would never hear of the
        // XdndLeave: a round trip first, and the server has handled them.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        xcb_disconnect(connection_);
    }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    Status drop(std::int16_t x, std::int16_t y)
    {
        // Targets ask for the data with the time of the drop, and an owner
        // answers only requests from its time of ownership on: both need a
        // time the server has really reached, not CurrentTime.
        time_ = serverTime();
        const xcb_atom_t selection = atom("XdndSelection");
        xcb_set_selection_owner(connection_, window_, selection, time_);
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                          nullptr),
            &std::free);
        if (!owner || owner->owner != window_) {
            throw Failure(kTrouble, "cannot own XdndSelection");
        }
        target_ = findTarget(x, y);
        std::cout << "target " << Hex(target_.window) << " version " << target_.version << std::endl;

        std::vector<xcb_atom_t> types;
        for (const Offer& offer : offers_) {
            types.push_back(offer.atom);
        }
        const bool typeList = types.size() > 3;
        if (typeList) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom("XdndTypeList"),
                                XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(types.size()), types.data());
        }
        types.resize(std::max<std::size_t>(types.size(), 3), XCB_ATOM_NONE);
        send("XdndEnter",
             {window_, (target_.version << 24) | (typeList ? 1u : 0u), types[0], types[1], types[2]});
        const auto position =
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16 | static_cast<std::uint16_t>(y);
        send("XdndPosition", {window_, 0, position, time_, atom("XdndActionCopy")});

        const Event status = awaitMessage("XdndStatus");
        if (!status) {
            send("XdndLeave", {window_, 0, 0, 0, 0});
            throw Failure(kSilent, "no XdndStatus from " + Hex(target_.window) + " within 10 s");
        }
        if ((message(status).data.data32[1] & 1) == 0) {
            send("XdndLeave", {window_, 0, 0, 0, 0});
            throw Failure(kRefused, Hex(target_.window) + " refused the drop");
        }
        send("XdndDrop", {window_, 0, time_, 0, 0});
        const Event finished = awaitMessage("XdndFinished");
        if (!finished) {
            throw Failure(kSilent, "no XdndFinished from " + Hex(target_.window) + " within 10 s");
        }
        // Before version 5 XdndFinished said nothing more than that the target was done.
        if (target_.version >= 5 && (message(finished).data.data32[1] & 1) == 0) {
            throw Failure(kNotTaken, Hex(target_.window) + " finished without taking the drop");
        }
        return kDropped;
    }

private:
    static const xcb_client_message_event_t& message(const Event& event)
    {
        return *reinterpret_cast<const xcb_client_message_event_t*>(event.get());
    }

    xcb_atom_t atom(const std::string& name)
    {
        const auto known = atoms_.find(name);
        if (known != atoms_.end()) {
            return known->second;
        }
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                nullptr),
            &std::free);
        if (!reply) {
            throw Failure(kTrouble, "cannot intern the atom " + name);
        }
        return atoms_[name] = reply->atom;
    }

    std::string atomName(xcb_atom_t atom)
    {
        const Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr), &std::free);
        if (!reply) {
            return Hex(atom);
        }
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    // A zero-length append to a property of our own window changes nothing
    // but brings a PropertyNotify with the server's time.
    xcb_timestamp_t serverTime()
    {
        const xcb_atom_t stamp = atom("XDND_DROP_TIME");
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        const Event notice = awaitEvent([&](const xcb_generic_event_t& event) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == window_ &&
                   change.atom == stamp;
        });
        if (!notice) {
            throw Failure(kSilent, "no PropertyNotify from the X server within 10 s");
        }
        return reinterpret_cast<const xcb_property_notify_event_t*>(notice.get())->time;
    }

    std::optional<std::uint32_t> awareVersion(xcb_window_t window)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, atom("XdndAware"), XCB_ATOM_ATOM, 0, 1),
                nullptr),
            &std::free);
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) < 4) {
            return std::nullopt;
        }
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Goes down from the root through the windows that hold X,Y (a frame,
    // then the client window in it, ...) to the first that is drop-aware.
    Target findTarget(std::int16_t x, std::int16_t y)
    {
        xcb_window_t parent = root_;
        for (;;) {
            const Reply<xcb_translate_coordinates_reply_t> reply(
                xcb_translate_coordinates_reply(
                    connection_, xcb_translate_coordinates(connection_, root_, parent, x, y), nullptr),
                &std::free);
            if (!reply || reply->child == XCB_NONE) {
                throw Failure(kTrouble,
                              "no XdndAware window at " + std::to_string(x) + "," + std::to_string(y));
            }
            const xcb_window_t window = reply->child;
            if (const auto version = awareVersion(window)) {
                if (*version < kOldestVersion) {
                    throw Failure(kTrouble, Hex(window) + " speaks XDND version " + std::to_string(*version) +
                                                ", older than " + std::to_string(kOldestVersion));
                }
                return {window, std::min(*version, kOwnVersion)};
            }
            parent = window;
        }
    }

    void send(const std::string& type, const std::array<std::uint32_t, 5>& data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target_.window;
        message.type = atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(connection_, 0, target_.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // The next event, or none once `deadline` has passed.
    Event nextEvent(Clock::time_point deadline)
    {
        for (;;) {
            // Flushed before looking: a flush may read what came meanwhile,
            // which a wait on the socket would then miss.
            xcb_flush(connection_);
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return Event(event, &std::free);
            }
            if (xcb_connection_has_error(connection_) != 0) {
                throw Failure(kTrouble, "lost the connection to the X display");
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return Event(nullptr, &std::free);
            }
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&display, 1, static_cast<int>(left.count()));
        }
    }

    // Handles events until one for which `wanted` holds comes, serving the
    // selection meanwhile; none after kPatience without one. The patience
    // starts anew whenever the target fetches data.
    template <typename Wanted> Event awaitEvent(const Wanted& wanted)
    {
        auto deadline = Clock::now() + kPatience;
        while (Event event = nextEvent(deadline)) {
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
                deadline = Clock::now() + kPatience;
                break;
            case XCB_PROPERTY_NOTIFY:
                if (continueTransfer(*reinterpret_cast<const xcb_property_notify_event_t*>(event.get()))) {
                    deadline = Clock::now() + kPatience;
                }
                break;
            default:
                // Among the rest, errors come from writing to a requestor's
                // window that has gone meanwhile: its transfer ends with it.
                break;
            }
            if (wanted(*event)) {
                return event;
            }
        }
        return Event(nullptr, &std::free);
    }

    // The target's next message of `type` to the source window.
    Event awaitMessage(const std::string& type)
    {
        const xcb_atom_t wanted = atom(type);
        return awaitEvent([&](const xcb_generic_event_t& event) {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            return (event.response_type & 0x7f) == XCB_CLIENT_MESSAGE && message.window == window_ &&
                   message.type == wanted && message.format == 32 && message.data.data32[0] == target_.window;
        });
    }

    void serve(const xcb_selection_request_event_t& request)
    {
        xcb_selection_notify_event_t notice{};
        notice.response_type = XCB_SELECTION_NOTIFY;
        notice.time = request.time;
        notice.requestor = request.requestor;
        notice.selection = request.selection;
        notice.target = request.target;
        notice.property = XCB_ATOM_NONE;
        // Requestors from before the ICCCM name no property and mean the target's name.
        const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
        const bool ours = request.selection == atom("XdndSelection") && request.owner == window_ &&
                          (request.time == XCB_CURRENT_TIME || request.time >= time_);
        if (ours && provide(request.requestor, property, request.target)) {
            notice.property = property;
        } else {
            std::cout << "refused " << atomName(request.target) << std::endl;
        }
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notice));
        xcb_flush(connection_);
    }

    // Writes what `target` asks for to the requestor's property; false for a
    // target the drag does not offer.
    bool provide(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target)
    {
        if (target == atom("TARGETS")) {
            std::vector<xcb_atom_t> targets = {atom("TARGETS"), atom("TIMESTAMP")};
            for (const Offer& offer : offers_) {
                targets.push_back(offer.atom);
            }
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(targets.size()), targets.data());
            std::cout << "served TARGETS" << std::endl;
            return true;
        }
        if (target == atom("TIMESTAMP")) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32,
                                1, &time_);
            std::cout << "served TIMESTAMP" << std::endl;
            return true;
        }
        const auto offer = std::find_if(offers_.begin(), offers_.end(),
                                        [&](const Offer& candidate) { return candidate.atom == target; });
        if (offer == offers_.end()) {
            return false;
        }
        const auto size = static_cast<std::uint32_t>(offer->bytes.size());
        if (size <= pieceBytes_) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, target, 8, size,
                                offer->bytes.data());
            std::cout << "served " << offer->type << ' ' << size << " bytes" << std::endl;
            return true;
        }
        // A transfer left unfinished on the same property is over: the requestor asks anew.
        std::erase_if(transfers_, [&](const Transfer& transfer) {
            return transfer.requestor == requestor && transfer.property == property;
        });
        // The requestor's deletions of the property pace the pieces.
        const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, mask);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, atom("INCR"), 32, 1,
                            &size);
        transfers_.push_back({requestor, property, &*offer, 0, 0});
        return true;
    }

    // Sends the next piece when a requestor has taken the last one; true if
    // the event belonged to a transfer.
    bool continueTransfer(const xcb_property_notify_event_t& event)
    {
        if (event.state != XCB_PROPERTY_DELETE) {
            return false;
        }
        const auto transfer =
            std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& candidate) {
                return candidate.requestor == event.window && candidate.property == event.atom;
            });
        if (transfer == transfers_.end()) {
            return false;
        }
        const std::string& bytes = transfer->offer->bytes;
        const std::size_t piece = std::min<std::size_t>(pieceBytes_, bytes.size() - transfer->sent);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer->requestor, transfer->property,
                            transfer->offer->atom, 8, static_cast<std::uint32_t>(piece),
                            bytes.data() + transfer->sent);
        transfer->sent += piece;
        if (piece > 0) {
            ++transfer->pieces;
        } else {
            std::cout << "served " << transfer->offer->type << ' ' << bytes.size() << " bytes in "
                      << transfer->pieces << " pieces" << std::endl;
            const xcb_window_t requestor = transfer->requestor;
            transfers_.erase(transfer);
            if (std::none_of(transfers_.begin(), transfers_.end(),
                             [&](const Transfer& other) { return other.requestor == requestor; })) {
                const std::uint32_t mask[] = {XCB_EVENT_MASK_NO_EVENT};
                xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, mask);
            }
        }
        xcb_flush(connection_);
        return true;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    std::uint32_t pieceBytes_ = 0;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
    Target target_;
    std::vector<Offer> offers_;
    std::vector<Transfer> transfers_;
    std::unordered_map<std::string, xcb_atom_t> atoms_;
};

} // namespace

int main(int argc, char* argv[])
{
    try {
        Arguments arguments = ParseArguments(argc, argv);
        DragSource source(std::move(arguments.offers));
        return source.drop(arguments.x, arguments.y);
    } catch (const Failure& failure) {
        std::cerr << "xdnd_drop: " << failure.what() << std::endl;
        return failure.status();
    }
}
