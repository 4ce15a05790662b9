#pragma once

#ifndef _WIN32

#include <dlfcn.h>
#include <optional>

namespace quilla {

// A library loaded when it is first needed rather than with the program
// (GMimeLibrary.h, GsfLibrary.h); its dependencies come with it, and
// FindFunction finds their functions through it too. Null where it cannot be
// loaded.
inline void* OpenSharedLibrary(const char* name)
{
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

inline void CloseSharedLibrary(void* handle)
{
    dlclose(handle);
}

template <typename Function> bool FindFunction(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// `Library`, a table of function pointers, from the library `name`:
// `findAll(handle, library)` looks each up (FindFunction) and says whether
// all were found. Null, and the library closed again, where one is missing;
// otherwise it stays loaded until the process ends.
template <typename Library, typename FindAll>
std::optional<Library> LoadFunctions(const char* name, FindAll findAll)
{
    void* const handle = OpenSharedLibrary(name);
    if (handle == nullptr) {
        return std::nullopt;
    }
    Library library{};
    if (!findAll(handle, library)) {
        CloseSharedLibrary(handle);
        return std::nullopt;
    }
    return library;
}

} // namespace quilla

#endif
