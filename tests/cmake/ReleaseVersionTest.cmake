# quilla_release_version (cmake/ReleaseVersion.cmake) against small metainfo
# files: the newest release is the version, whatever the order of its
# attributes and whatever else in the file has a version; a file without a
# release, or whose newest release is not written like 21.00, stops the
# configuration and says why.
#   cmake -DSCRATCH=<folder> -P ReleaseVersionTest.cmake
# Each file is read in a cmake of its own (this script again, given METAINFO),
# since a stopped configuration ends the process.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseVersion.cmake)

if(DEFINED METAINFO)
  quilla_release_version(${METAINFO} version)
  message(STATUS "release version [${version}]")
  return()
endif()

set(failures 0)
# Reads a metainfo file holding the release lines ${content} and expects the
# output to match ${expected} and the reading to succeed (${outcome} "read") or
# to stop (${outcome} "stopped").
function(expect name outcome expected content)
  set(file "${SCRATCH}/${name}.metainfo.xml")
  file(WRITE "${file}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<component type=\"desktop-application\">\n"
    "  <releases>\n${content}  </releases>\n</component>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMETAINFO=${file} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its error messages; a wrap counts as a space.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(status EQUAL 0)
    set(actual read)
  else()
    set(actual stopped)
  endif()
  if(NOT actual STREQUAL outcome OR NOT output MATCHES "${expected}")
    message(NOTICE "${name}: expected ${outcome} with output matching ${expected}, got ${actual}:\n${output}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

expect(newest-first read "\\[21\\.05\\]"
  "    <release version=\"21.05\" date=\"2027-03-01\"/>\n    <release version=\"21.00\" date=\"2026-12-13\"/>\n")
expect(date-before-version read "\\[21\\.00\\]"
  "    <release date=\"2026-12-13\" version=\"21.00\">\n      <description><p>First.</p></description>\n    </release>\n")
expect(tab-after-element read "\\[3\\.12\\]" "    <release\tversion=\"3.12\" date=\"2026-12-13\"/>\n")
expect(one-digit-minor stopped "\"21\\.0\"" "    <release version=\"21.0\" date=\"2026-12-13\"/>\n")
expect(suffix stopped "\"21\\.00-beta\"" "    <release version=\"21.00-beta\" date=\"2026-12-13\"/>\n")
expect(no-version stopped "has no version" "    <release date=\"2026-12-13\"/>\n")
expect(no-release stopped "lists no <release>" "")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
