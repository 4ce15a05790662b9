# Cross-builds Quilla for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model, which std::thread and std::mutex need); the mingw preset
# builds the core and its tests with it, and Qt's toolchain for the mingw-qt
# preset loads it:
#   cmake --preset mingw && cmake --build --preset mingw
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Executables carry the compiler's runtime inside, so they start on any Windows
# (and under Wine) without mingw DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
