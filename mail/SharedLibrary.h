#pragma once

#ifndef _WIN32

#include <dlfcn.h>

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

} // namespace quilla

#endif
