# Quilla's version is the newest release in its AppStream metainfo
# (resources/example.orvanet.quilla.metainfo.xml), which lists the releases
# newest first, each with its date. It is written as users read it: the major
# version, a point and the minor version in two digits ("21.00"). The project
# takes it as it is, so the version bar, the Debian package and the Windows
# packages show the same text; a new release is a new <release> line there.
#
#   quilla_release_version(<metainfo file> <variable>)
# Sets <variable> to that version; stops the configuration when the file has
# no release or the newest one is not written that way.
function(quilla_release_version metainfo variable)
  file(STRINGS "${metainfo}" releases REGEX "<release[ \t]")
  if(NOT releases)
    message(FATAL_ERROR "${metainfo} lists no <release>: the newest one is Quilla's version")
  endif()
  list(GET releases 0 newest)
  if(NOT newest MATCHES "[ \t]version=\"([^\"]*)\"")
    message(FATAL_ERROR "The newest <release> in ${metainfo} has no version: ${newest}")
  endif()
  set(version "${CMAKE_MATCH_1}")
  if(NOT version MATCHES "^[0-9]+\\.[0-9][0-9]$")
    message(FATAL_ERROR "The newest release in ${metainfo} is \"${version}\"; Quilla's versions are "
      "the major version, a point and the minor version in two digits, like 21.00")
  endif()
  set(${variable} "${version}" PARENT_SCOPE)
endfunction()
