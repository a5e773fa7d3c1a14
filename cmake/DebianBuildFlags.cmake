# Debian's build flags, as the distribution builds its own packages: its hardening, from
# dpkg-buildflags, so that it follows the distribution (and a maintainer's DEB_BUILD_MAINT_OPTIONS
# and DEB_*FLAGS_APPEND); without dpkg-buildflags, Debian 12's. Immediate binding is asked for
# beyond the defaults: it leaves the whole relocation table read-only once the program runs, and
# its cost at start-up is below what the benchmark can tell (bench/README.md). Optimisation and
# debug information stay the build type's.
#
# The debug information, and with it the build ID that the stripped program keeps, must not
# depend on where the sources and the build folder are: both paths are mapped to fixed ones.
# Debian maps the sources to "."; the link-time optimiser then writes file names that a debugger
# cannot find, so they go to /usr/src/kivrel here (gdb finds the sources after
# "set substitute-path /usr/src/kivrel SOURCE-FOLDER").
#
# Sets KIVREL_DEBIAN_COMPILE_OPTIONS and KIVREL_DEBIAN_LINK_OPTIONS, and, for the packaging test,
# KIVREL_HARDENING_FEATURES: hardening-check's names for what the distribution says those flags
# give.
set(KIVREL_DEB_BUILD_MAINT_OPTIONS "hardening=+bindnow $ENV{DEB_BUILD_MAINT_OPTIONS}")
find_program(KIVREL_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(KIVREL_DPKG_BUILDFLAGS)

function(kivrel_dpkg_buildflags out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${KIVREL_DEB_BUILD_MAINT_OPTIONS}"
      ${KIVREL_DPKG_BUILDFLAGS} ${ARGN}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The build folder's map comes last, so that it wins for a build folder inside the sources; the
# link needs the maps too, for what link-time optimisation compiles.
set(path_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=/usr/src/kivrel
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=/usr/src/kivrel/build)
if(KIVREL_DPKG_BUILDFLAGS)
  set(KIVREL_DEBIAN_COMPILE_OPTIONS)
  set(KIVREL_DEBIAN_LINK_OPTIONS)
  foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
    kivrel_dpkg_buildflags(value --get ${flags})
    separate_arguments(value UNIX_COMMAND "${value}")
    list(FILTER value EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
    if(flags STREQUAL "LDFLAGS")
      list(APPEND KIVREL_DEBIAN_LINK_OPTIONS ${value})
    else()
      list(APPEND KIVREL_DEBIAN_COMPILE_OPTIONS ${value})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES KIVREL_DEBIAN_COMPILE_OPTIONS)
  # The features that dpkg says these flags enable, in hardening-check's words.
  kivrel_dpkg_buildflags(query --query-features hardening)
  string(REGEX MATCHALL "Feature: [a-z]+\nEnabled: yes" enabled "${query}")
  set(KIVREL_HARDENING_FEATURES)
  foreach(feature IN LISTS enabled)
    string(REGEX REPLACE "Feature: ([a-z]+)\n.*" "\\1" feature "${feature}")
    # branch is dpkg's name for -fcf-protection; format leaves no trace in the program, and the
    # strong stack protector shows as the stack protector.
    if(feature STREQUAL "branch")
      list(APPEND KIVREL_HARDENING_FEATURES cfprotection)
    elseif(feature MATCHES "^(pie|stackprotector|fortify|relro|bindnow)$")
      list(APPEND KIVREL_HARDENING_FEATURES ${feature})
    endif()
  endforeach()
else()
  set(KIVREL_DEBIAN_COMPILE_OPTIONS
    -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(KIVREL_DEBIAN_LINK_OPTIONS -Wl,-z,relro -Wl,-z,now)
  set(KIVREL_HARDENING_FEATURES pie stackprotector fortify relro bindnow)
endif()
list(APPEND KIVREL_DEBIAN_COMPILE_OPTIONS ${path_maps})
list(APPEND KIVREL_DEBIAN_LINK_OPTIONS ${path_maps})
