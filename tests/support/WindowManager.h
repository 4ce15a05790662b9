#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace quilla::testing {

// Openbox on $DISPLAY, as a user's desktop has a window manager: it draws
// frames, moves the focus and asks windows to close. Ready once it has
// announced itself on the root window.
class WindowManager
{
public:
    WindowManager()
    {
        manager_ = fork();
        if (manager_ == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (manager_ < 0 || !awaitAnnouncement()) {
            throw std::runtime_error("openbox did not start");
        }
    }
    ~WindowManager()
    {
        kill(manager_, SIGTERM);
        waitpid(manager_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    // Waits (at most 10 s) for _NET_SUPPORTING_WM_CHECK on the root window.
    bool awaitAnnouncement() const
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        const auto free = [](void* reply) { std::free(reply); };
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(free)> atom(
            xcb_intern_atom_reply(
                connection,
                xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
            free);
        bool announced = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (atom && !announced && std::chrono::steady_clock::now() < deadline) {
            const std::unique_ptr<xcb_get_property_reply_t, decltype(free)> property(
                xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                    nullptr),
                free);
            announced = property && xcb_get_property_value_length(property.get()) == 4;
            if (!announced) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        xcb_disconnect(connection);
        return announced;
    }

    pid_t manager_ = -1;
};

} // namespace quilla::testing
