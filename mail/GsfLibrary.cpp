/*
 * Loads libgsf once for the process and hands out its table of functions: linked addresses on
 * Windows, names looked up in the shared library elsewhere. The first successful load calls
 * gsf_init.
 */
#include "mail/GsfLibrary.h"

#include "mail/SharedLibrary.h"

#include <optional>

namespace quilla {

namespace {

#ifdef _WIN32

std::optional<GsfLibrary> Load()
{
#define QUILLA_GSF_ADDRESS(name) &::name,
    GsfLibrary library{QUILLA_GSF_FUNCTIONS(QUILLA_GSF_ADDRESS)};
#undef QUILLA_GSF_ADDRESS
    return library;
}

#else

// libgsf's library name; GObject and libxml2 come with it.
constexpr const char* kGsfLibrary = "libgsf-1.so.114";

std::optional<GsfLibrary> Load()
{
    return LoadFunctions<GsfLibrary>(kGsfLibrary, [](void* handle, GsfLibrary& library) {
        bool complete = true;
// The lookup comes before && complete, so one missing name does not stop the others being looked
// up.
#define QUILLA_GSF_FIND(name) complete = FindFunction(handle, #name, library.name) && complete;
        QUILLA_GSF_FUNCTIONS(QUILLA_GSF_FIND)
#undef QUILLA_GSF_FIND
        return complete;
    });
}

#endif

} // namespace

const GsfLibrary* Gsf()
{
    static const std::optional<GsfLibrary> library = [] {
        std::optional<GsfLibrary> loaded = Load();
        if (loaded) {
            loaded->gsf_init();
        }
        return loaded;
    }();
    return library ? &*library : nullptr;
}

} // namespace quilla
