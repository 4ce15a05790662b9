# Compiler settings shared by every Quilla target, and the helper that declares a test.

add_library(quilla_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(quilla_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor
    -Wcast-qual -Wimplicit-fallthrough)
  if(QUILLA_SANITIZE)
    target_compile_options(quilla_options INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(quilla_options INTERFACE -fsanitize=address,undefined)
  endif()
  if(QUILLA_FUZZ)
    # Coverage for libFuzzer in every library the harnesses reach; the harnesses
    # themselves link the fuzzer's main (fuzz/CMakeLists.txt).
    target_compile_options(quilla_options INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(quilla_options INTERFACE -fsanitize=address,undefined)
  endif()
elseif(MSVC)
  # The sources hold Japanese text as UTF-8; without /utf-8 MSVC reads them in
  # the system's code page. windows.h's min and max macros and its rarely used
  # parts stay out.
  target_compile_options(quilla_options INTERFACE /utf-8 /W4 /permissive- /Zc:__cplusplus)
  target_compile_definitions(quilla_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

# The locale every test runs in. Under Wine the locale also chooses the ANSI code
# page, and Quilla is made for Japanese systems (code page 932).
if(WIN32)
  set(quilla_test_locale ja_JP.UTF-8)
else()
  set(quilla_test_locale C.UTF-8)
endif()

# quilla_give_test_a_home(test [GUI])
# Runs the test with HOME and the XDG folders inside its own scratch folder
# under the build tree, so that it never sees or makes the user's real files
# (a program that looks for its data folder makes ~/.local/share where it is
# missing). GUI: on the shared X display, taking turns with the other GUI tests.
function(quilla_give_test_a_home name)
  cmake_parse_arguments(T "GUI" "" "" ${ARGN})
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  # Qt wants the runtime folder to exist and be private to the user.
  file(MAKE_DIRECTORY "${home}/runtime")
  file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(env
    "HOME=${home}"
    "XDG_DATA_HOME=${home}/.local/share"
    "XDG_CONFIG_HOME=${home}/.config"
    "XDG_CACHE_HOME=${home}/.cache"
    "XDG_RUNTIME_DIR=${home}/runtime"
    "LANG=${quilla_test_locale}"
    "LC_ALL=${quilla_test_locale}")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=xcb" "QT_SCALE_FACTOR=1" "QT_AUTO_SCREEN_SCALE_FACTOR=0")
    # GUI tests share one X display: the focus, clicks and window titles of one
    # test must not reach another, so they take turns.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x-display)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# quilla_add_test(NAME name SOURCES ... LIBRARIES ... [LABELS ...] [GUI])
# A test executable, run with a home of its own (quilla_give_test_a_home).
function(quilla_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE quilla_options ${T_LIBRARIES})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(T_GUI)
    quilla_give_test_a_home(${T_NAME} GUI)
    list(APPEND T_LABELS gui)
  else()
    quilla_give_test_a_home(${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT 300)
endfunction()
