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
// announced itself on the root window and framed a first window: a window
// mapped in the moments after the announcement may be left unmanaged for good,
// without a frame, while openbox is still starting.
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
        if (manager_ < 0 || !awaitAnnouncement() || !awaitFirstFrame()) {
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
    static bool awaitAnnouncement()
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

    // Maps a small window, asking again every 200 ms, until openbox has framed
    // it (at most 30 s).
    static bool awaitFirstFrame()
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t probe = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const auto free = [](void* reply) { std::free(reply); };
        bool framed = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int attempt = 0; !framed && std::chrono::steady_clock::now() < deadline; ++attempt) {
            if (attempt % 10 == 0) {
                xcb_map_window(connection, probe);
                xcb_flush(connection);
            }
            const std::unique_ptr<xcb_query_tree_reply_t, decltype(free)> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, probe), nullptr), free);
            framed = tree && tree->parent != tree->root;
            if (!framed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        xcb_destroy_window(connection, probe);
        xcb_disconnect(connection);
        return framed;
    }

    pid_t manager_ = -1;
};

} // namespace quilla::testing
