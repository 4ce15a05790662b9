# GoogleTest compiled as part of this build, for targets that have no installed
# GoogleTest (a cross-build for Windows: Debian's libgtest is for Linux only).
# GoogleTest's own build names its targets GTest::gtest and GTest::gtest_main, as
# find_package(GTest) does.

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# MSVC: the same C runtime as Quilla's own targets (harmless for other compilers).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${QUILLA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

foreach(library gtest gtest_main)
  # Third-party code: its warnings are not ours to turn into errors.
  set_target_properties(${library} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endforeach()
