// Starts a program and measures, from outside it, how long it takes until a
// top-level window with a given title is mapped on the X display, and how much
// memory the program held at its peak by then. It watches the root window for
// maps, so nothing in the measured program is changed or asked.
//
//   window_map_timer <title> <settle-ms> <program> [arguments...]
//
// Prints "<milliseconds to map> <peak RSS in KiB> <processor milliseconds to
// map>". The last is noted inside the program, at its first map request, by
// the library MapCpuClock.cpp preloads; -1 when it was not. After the map the
// program runs <settle-ms> longer (so that work it does right after showing
// its window counts toward its peak memory), then is ended with SIGTERM.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(30);

struct FreeDeleter
{
    void operator()(void* block) const { std::free(block); }
};
template <typename Reply> using Owned = std::unique_ptr<Reply, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

int Fail(const char* why)
{
    std::fprintf(stderr, "window_map_timer: %s\n", why);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        return Fail("usage: window_map_timer <title> <settle-ms> <program> [arguments...]");
    }
    const std::string_view title = argv[1];
    const auto settle = std::chrono::milliseconds(std::atoi(argv[2]));

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return Fail("cannot connect to the X display");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);

    int cpuPipe[2];
    if (pipe2(cpuPipe, O_NONBLOCK) != 0) {
        return Fail("cannot make a pipe");
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(cpuPipe[0]);
        setenv("LD_PRELOAD", QUILLA_MAP_CPU_CLOCK, 1);
        setenv("QUILLA_MAP_CPU_FD", std::to_string(cpuPipe[1]).c_str(), 1);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    close(cpuPipe[1]);
    if (child < 0) {
        return Fail("cannot start the program");
    }

    // A window counts once it is mapped and carries the title; Qt names its
    // windows before it maps them, but a late name is caught as well.
    auto hasTitle = [&](xcb_window_t window) {
        return Property(connection, window, netWmName) == title ||
               Property(connection, window, XCB_ATOM_WM_NAME) == title;
    };
    std::chrono::duration<double, std::milli> mapped{-1};
    const int descriptor = xcb_get_file_descriptor(connection);
    while (mapped.count() < 0 && Clock::now() - start < kGiveUp) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0 || waitpid(child, nullptr, WNOHANG) == child) {
                break;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(descriptor, &readable);
            timeval wait{0, 10'000};
            select(descriptor + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        const Owned<xcb_generic_event_t> owned(event);
        const std::uint8_t type = event->response_type & 0x7f;
        xcb_window_t window = XCB_WINDOW_NONE;
        if (type == XCB_MAP_NOTIFY) {
            window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            const std::uint32_t windowEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &windowEvents);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            window = reinterpret_cast<xcb_property_notify_event_t*>(event)->window;
        }
        if (window != XCB_WINDOW_NONE && hasTitle(window)) {
            mapped = Clock::now() - start;
        }
    }
    if (mapped.count() < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        xcb_disconnect(connection);
        return Fail("no window with that title was mapped");
    }

    // Written before the map request was sent, so there by the map.
    char noted[32] = {};
    const ssize_t got = read(cpuPipe[0], noted, sizeof noted - 1);
    close(cpuPipe[0]);
    const double cpu = got > 0 ? std::atof(noted) / 1e6 : -1.0;

    std::this_thread::sleep_for(settle);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    std::printf("%.1f %ld %.2f\n", mapped.count(), usage.ru_maxrss, cpu);
    return 0;
}
