# A build as a distribution makes it (make install, make deb): Debian's
# hardening flags as dpkg-buildflags gives them, and no build path in the
# program, so that two builds in different folders are the same bytes.
option(KORVANE_DEB_FLAGS "Debian's hardening flags (dpkg-buildflags) and build paths mapped out (make install, make deb)" OFF)
if(NOT KORVANE_DEB_FLAGS)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "KORVANE_DEB_FLAGS needs dpkg-buildflags (the Debian package dpkg-dev)")
endif()
# Every hardening feature (bindnow among them). The optimisation and debug
# flags stay the build type's, and the build path is mapped out below.
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-g$|^-O[0-9s]?$|^-ffile-prefix-map=")
  if(kind STREQUAL LDFLAGS)
    add_link_options(${flags})
  else()
    add_compile_options(${flags})
  endif()
  list(APPEND taken ${flags})
endforeach()
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
list(JOIN taken " " taken)
message(STATUS "Debian's build flags: ${taken}")
