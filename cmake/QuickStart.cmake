# Kivrel's own targets built so that the program has fewer pages to map and relocate at start:
# link-time optimisation in the optimised builds, and the relative relocations packed (DT_RELR).
# The sanitizer build keeps the code as compiled, and kivrel-bare, the benchmark's yardstick,
# stays a plain build.
set(kivrel_quick_start_targets platform uKivrel kivrel)
if(NOT KIVREL_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT kivrel_ipo LANGUAGES CXX)
  if(kivrel_ipo)
    set_property(TARGET ${kivrel_quick_start_targets} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endif()
target_link_options(kivrel PRIVATE LINKER:-z,pack-relative-relocs)
