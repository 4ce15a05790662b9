// Preloaded by window_map_timer into the program it measures: notes how much
// processor time the program (all its threads) has used when it first asks
// the X server to map a window, and writes it, in nanoseconds, to the
// descriptor named by QUILLA_MAP_CPU_FD. Unlike the time to the map, this
// hardly moves with the load of a shared machine, so that two programs'
// start-up work can be compared while other work runs beside them. The
// program itself is not changed: Qt calls libxcb through its dynamic links,
// which a preloaded library may stand in front of.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t
xcb_map_window(xcb_connection_t* connection, xcb_window_t window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto real = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    static std::atomic_flag noted;
    if (!noted.test_and_set()) {
        timespec used{};
        const char* descriptor = std::getenv("QUILLA_MAP_CPU_FD");
        if (descriptor != nullptr && clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0) {
            char line[32];
            const int length =
                std::snprintf(line, sizeof line, "%lld\n",
                              static_cast<long long>(used.tv_sec) * 1'000'000'000 + used.tv_nsec);
            [[maybe_unused]] const ssize_t written =
                write(std::atoi(descriptor), line, static_cast<size_t>(length));
        }
    }
    return real(connection, window);
}
