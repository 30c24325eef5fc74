# Turns CHANGELOG.md into the Debian changelog of the package and the
# releases of the AppStream metadata, so that the one list of changes kept
# in the tree is what both show.
#   cmake -DCHANGELOG=CHANGELOG.md -DVERSION=0.4 -DMAINTAINER="Name <address>"
#         -DDEBIAN_CHANGELOG=out/changelog
#         -DMETAINFO_IN=in.metainfo.xml.in -DMETAINFO=out.metainfo.xml
#         -P ReleaseNotes.cmake
# A release is a heading "## VERSION (YYYY-MM-DD)" followed by items "- text",
# continued on lines indented by two spaces; what stands before the first
# release is the file's own introduction.
foreach(var CHANGELOG VERSION MAINTAINER DEBIAN_CHANGELOG METAINFO_IN METAINFO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReleaseNotes.cmake: -D${var}=... is missing")
  endif()
endforeach()

# The file's lines as a list: its own semicolons are kept aside first.
string(ASCII 1 semicolon)
file(READ "${CHANGELOG}" text)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(debian "")
set(releases "")
set(version "")
set(number 0)
# One release's end in the Debian changelog: its trailer line, whose date
# the changelog writes in RFC 2822 form.
macro(close_release)
  if(NOT version STREQUAL "")
    if(NOT has_items)
      message(FATAL_ERROR "${CHANGELOG}: release ${version} lists no change")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC date -R -d "${date}"
                    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND debian "\n -- ${MAINTAINER}  ${stamp}\n")
  endif()
endmacro()

foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  string(REPLACE "${semicolon}" ";" line "${line}")
  string(REPLACE "`" "" plain "${line}")
  if(line MATCHES "^## ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    close_release()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    set(has_items FALSE)
    if(NOT releases AND NOT version STREQUAL VERSION)
      message(FATAL_ERROR "${CHANGELOG}: the newest release is ${version}, the project's version is ${VERSION}")
    endif()
    if(NOT debian STREQUAL "")
      string(APPEND debian "\n")
    endif()
    string(APPEND debian "lumostudio (${version}) unstable; urgency=medium\n\n")
    string(APPEND releases "    <release version=\"${version}\" date=\"${date}\"/>\n")
  elseif(version STREQUAL "" OR line STREQUAL "")
  elseif(line MATCHES "^- ")
    string(REGEX REPLACE "^- " "  * " item "${plain}")
    string(APPEND debian "${item}\n")
    set(has_items TRUE)
  elseif(line MATCHES "^  [^ ]" AND has_items)
    string(APPEND debian "  ${plain}\n")
  else()
    message(FATAL_ERROR "${CHANGELOG}:${number}: neither a release's heading, an item nor an item's continuation: ${line}")
  endif()
endforeach()
close_release()
if(releases STREQUAL "")
  message(FATAL_ERROR "${CHANGELOG}: no release found")
endif()

file(WRITE "${DEBIAN_CHANGELOG}" "${debian}")
string(STRIP "${releases}" releases)
configure_file("${METAINFO_IN}" "${METAINFO}" @ONLY)
