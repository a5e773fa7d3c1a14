# kivrel_code_options: how Kivrel's own code is built beyond the build type, an INTERFACE target
# that each of the program's targets links privately (kivrel_layer does so for the layers).
# Neither the tests' own code nor kivrel-bare, the benchmark's yardstick, link it: they keep the
# build type's plain build. Its link options do reach the link of a test that links a layer (a
# static library hands them on), where the layer's code is optimised as in the program.
#
# In the optimised builds the program has fewer pages to map and relocate at start: compiled for
# size, and with link-time optimisation. On Linux they are hardened as Debian's packages are (the
# fortified functions need the optimiser), and do not depend on where they are built. The
# sanitizer build goes without: it checks more than the hardening does, and the fortified
# functions would take calls past the sanitizer's own checks. Debian's flags are for its ELF
# programs, not for Windows'.
add_library(kivrel_code_options INTERFACE)
if(NOT KIVREL_OPTIMISED)
  return()
endif()
# After the build type's -O2, so that it wins; at the link too, where the optimiser runs again.
target_compile_options(kivrel_code_options INTERFACE -Os)
target_link_options(kivrel_code_options INTERFACE -Os)
if(WIN32)
  # MinGW's GCC 12 stops with an internal compiler error when it optimises Qt's inline code at
  # the link, so the Windows program goes without link-time optimisation.
  return()
endif()

include(CheckIPOSupported)
check_ipo_supported(RESULT kivrel_ipo LANGUAGES CXX)
if(kivrel_ipo)
  # CMake's own flags for the property INTERPROCEDURAL_OPTIMIZATION, which no target hands on to
  # the targets that link it. The archives of the layers then hold only the optimiser's code,
  # which only the compiler's archiver can index.
  target_compile_options(kivrel_code_options INTERFACE ${CMAKE_CXX_COMPILE_OPTIONS_IPO})
  target_link_options(kivrel_code_options INTERFACE ${CMAKE_CXX_COMPILE_OPTIONS_IPO})
  set(CMAKE_CXX_ARCHIVE_CREATE ${CMAKE_CXX_ARCHIVE_CREATE_IPO})
  set(CMAKE_CXX_ARCHIVE_APPEND ${CMAKE_CXX_ARCHIVE_APPEND_IPO})
  set(CMAKE_CXX_ARCHIVE_FINISH ${CMAKE_CXX_ARCHIVE_FINISH_IPO})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/DebianBuildFlags.cmake)
target_compile_options(kivrel_code_options INTERFACE ${KIVREL_DEBIAN_COMPILE_OPTIONS})
target_link_options(kivrel_code_options INTERFACE ${KIVREL_DEBIAN_LINK_OPTIONS})
