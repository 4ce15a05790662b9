// Stands in for the companion address-book application in the tests. Copied
// into an install folder as "tellu.exe" and started by Quilla as
// "tellu.exe obrik", it behaves as far as Quilla can see like the real one:
// one instance at a time, a window titled "Tellura[Orvanetアプリ]", and the
// WM_COPYDATA notice as an X11 ClientMessage. It records what it saw in the
// folder named by TELLU_RECORD, as record-<pid>.txt, and when the notice
// comes, copies the hand-off file it then finds as velko-<pid>.sys. Marker
// files say how far it got: started-<pid> once it runs as the one instance,
// ready-<pid> once its window is open.
//
// TELLU_WINDOW_DELAY_MS: time before the window opens (a slow start).
// TELLU_WAIT_MS: how long the window waits for the notice (default 5000).
// TELLU_LEGACY_TITLE=1: the title only as WM_NAME, as old toolkits set it.
//
// Like the real companion it stays a while after its work (two seconds), so
// that a copy started just before the notice still finds it running.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kTitle[] = "Tellura[Orvanetアプリ]";

long EnvironmentNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

std::uint32_t LittleEndian32(const std::uint8_t* at)
{
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Where Quilla keeps its data for the install folder we were started in.
fs::path DataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base = dataHome != nullptr && *dataHome == '/'
                              ? fs::path(dataHome)
                              : fs::path(std::getenv("HOME")) / ".local/share";
    return base / fs::current_path().filename();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void SetText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(std::strlen(kTitle)), kTitle);
}

// Waits for the WM_COPYDATA ClientMessage; appends what it carried to `record`.
bool AwaitNotice(xcb_connection_t* connection, xcb_atom_t copyData, std::chrono::milliseconds patience,
                 std::ostringstream& record)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type != copyData || message->format != 8) {
                continue;
            }
            const std::uint8_t* bytes = message->data.data8;
            record << "dwData=" << LittleEndian32(bytes) << '\n'
                   << "cbData=" << LittleEndian32(bytes + 4) << '\n'
                   << "sender=" << LittleEndian32(bytes + 8) << '\n';
            const std::string data(reinterpret_cast<const char*>(bytes + 12), 8);
            record << "data=" << data.substr(0, data.find('\0')) << '\n' << "nul=" << data.find('\0') << '\n';
            return true;
        }
        if (xcb_connection_has_error(connection) != 0) {
            return false;
        }
        poll(&display, 1, 50);
    }
    return false;
}

void WriteRecord(const fs::path& file, const std::string& text)
{
    const fs::path unfinished = fs::path(file) += ".part";
    std::ofstream(unfinished, std::ios::binary) << text;
    std::error_code gone;               // the test may have ended and taken the folder with it
    fs::rename(unfinished, file, gone); // the test sees the record whole or not at all
}

} // namespace

int main(int argc, char* argv[])
{
    const char* recordFolder = std::getenv("TELLU_RECORD");
    if (recordFolder == nullptr || *recordFolder == '\0') {
        return 2;
    }
    // One instance: a second start while the first runs ends at once.
    const int lock = open("tellu.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        return 0;
    }
    const std::string pid = std::to_string(getpid());
    std::ofstream(fs::path(recordFolder) / ("started-" + pid)) << pid << '\n';
    std::ostringstream record;
    for (int i = 1; i < argc; ++i) {
        record << "argument=" << argv[i] << '\n';
    }
    std::error_code unknown;
    record << "folder=" << fs::current_path(unknown).string() << '\n';

    std::this_thread::sleep_for(std::chrono::milliseconds(EnvironmentNumber("TELLU_WINDOW_DELAY_MS", 0)));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return 3;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 600, 400, 240, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (std::getenv("TELLU_LEGACY_TITLE") == nullptr) {
        SetText(connection, window, Atom(connection, "_NET_WM_NAME"), utf8);
    }
    SetText(connection, window, XCB_ATOM_WM_NAME, utf8);
    xcb_map_window(connection, window);
    const xcb_atom_t copyData = Atom(connection, "WM_COPYDATA");
    std::free(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // window is there
    record << "window=" << window << '\n';
    std::ofstream(fs::path(recordFolder) / ("ready-" + pid)) << window << '\n';

    const auto patience = std::chrono::milliseconds(EnvironmentNumber("TELLU_WAIT_MS", 5000));
    if (AwaitNotice(connection, copyData, patience, record)) {
        std::error_code missing;
        fs::copy_file(DataFolder() / "velko.sys", fs::path(recordFolder) / ("velko-" + pid + ".sys"),
                      missing);
        record << "handoff=" << (missing ? "missing" : "copied") << '\n';
    } else {
        record << "notice=none\n";
    }
    WriteRecord(fs::path(recordFolder) / ("record-" + pid + ".txt"), record.str());
    std::ostringstream ignored;
    AwaitNotice(connection, copyData, 2s, ignored);
    xcb_disconnect(connection);
    return 0;
}
