/*
 * Loads GMime once for the process and hands out its table of functions. On Windows the table
 * holds the linked functions' addresses. Elsewhere LoadFunctions opens the shared library and each
 * name is looked up with FindFunction. The first successful load initialises GMime and holds the
 * charset modules.
 */
#include "mail/GMimeLibrary.h"

#include "mail/CharsetModules.h"
#include "mail/SharedLibrary.h"

#include <optional>

namespace quilla {

namespace {

#ifdef _WIN32

std::optional<GMimeLibrary> Load()
{
#define QUILLA_GMIME_ADDRESS(name) &::name,
    GMimeLibrary library{QUILLA_GMIME_FUNCTIONS(QUILLA_GMIME_ADDRESS)};
#undef QUILLA_GMIME_ADDRESS
    return library;
}

#else

// GMime 3's library name; its dependencies (GObject among them) come with it,
// and dlsym finds their functions through it.
constexpr const char* kGMimeLibrary = "libgmime-3.0.so.0";

std::optional<GMimeLibrary> Load()
{
    return LoadFunctions<GMimeLibrary>(kGMimeLibrary, [](void* handle, GMimeLibrary& library) {
        bool complete = true;
// The lookup comes before && complete, so each name is still looked up after an earlier one fails.
#define QUILLA_GMIME_FIND(name) complete = FindFunction(handle, #name, library.name) && complete;
        QUILLA_GMIME_FUNCTIONS(QUILLA_GMIME_FIND)
#undef QUILLA_GMIME_FIND
        return complete;
    });
}

#endif

} // namespace

const GMimeLibrary* GMime()
{
    static const std::optional<GMimeLibrary> library = [] {
        std::optional<GMimeLibrary> loaded = Load();
        if (loaded) {
            loaded->g_mime_init();
            HoldCharsetModules();
        }
        return loaded;
    }();
    return library ? &*library : nullptr;
}

} // namespace quilla
