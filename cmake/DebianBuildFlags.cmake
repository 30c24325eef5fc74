# A build made to be run or installed is hardened as Debian hardens its own
# packages: dpkg-buildflags, with every hardening feature asked for, gives
# the stack protector, _FORTIFY_SOURCE, the format checks and full RELRO with
# immediate binding, and the executables are position-independent. The
# build type keeps choosing the optimisation and the debugging information,
# so dpkg-buildflags' own -O and -g are left out. A packager's
# DEB_*FLAGS_APPEND and similar variables reach the build through
# dpkg-buildflags as usual.
find_program(LUMO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(lumo_dpkg_buildflags kind out)
  # Run from the source folder: its -ffile-prefix-map turns that folder's
  # path into "." in the binaries' debugging information.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${LUMO_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

lumo_dpkg_buildflags(CPPFLAGS cppflags)
lumo_dpkg_buildflags(CFLAGS cflags)
lumo_dpkg_buildflags(CXXFLAGS cxxflags)
lumo_dpkg_buildflags(LDFLAGS ldflags)
# A large stack frame is probed page by page, so that it cannot jump over
# the guard page: later releases of dpkg ask for this too, Debian 12's does
# not, while its compiler has it. (Their control-flow protection is left out:
# Debian 12's C start files are not marked for it, so no program linked here
# could be.)
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fstack-clash-protection lumo_has_stack_clash_protection)
if(lumo_has_stack_clash_protection AND NOT "-fstack-clash-protection" IN_LIST cxxflags)
  list(APPEND cflags -fstack-clash-protection)
  list(APPEND cxxflags -fstack-clash-protection)
endif()
foreach(flag IN LISTS cppflags)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${flag}>")
endforeach()
foreach(flag IN LISTS cflags)
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag IN LISTS cxxflags)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
add_link_options(${ldflags})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
