# Builds the Debian package twice, each time from scratch, one after the other, and compares the
# two packages byte for byte. Each build is made as on another machine: from its own copy of the
# sources, with fresh file times, in another folder, and in a fresh build folder inside it, as
# scripts/build makes one (without git to list the sources, both from the sources themselves, in
# two build folders side by side). So a time, a folder name or a file time that gets into the
# package shows.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DBUILD_TYPE=... -DCOMPILER=...
#   -DJOBS=... -DPYTHON=... -DCOMPARE=compare_debs.py -P reproducible.cmake
foreach(var SOURCE_DIR WORK_DIR GENERATOR BUILD_TYPE COMPILER JOBS PYTHON COMPARE)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
# The project's own time stamp is under test, not one from the caller.
unset(ENV{SOURCE_DATE_EPOCH})
file(REMOVE_RECURSE "${WORK_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/copy_sources.cmake)
set(builds first second-copy)
set(packages)
foreach(build IN LISTS builds)
  kivrel_copy_sources("${SOURCE_DIR}" "${WORK_DIR}/${build}" copied)
  if(copied)
    set(sources ${WORK_DIR}/${build})
    set(dir ${sources}/build)
  else()
    set(sources ${SOURCE_DIR})
    set(dir ${WORK_DIR}/${build})
  endif()
  message(STATUS "Building the package from ${sources} in ${dir}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${sources}" -B "${dir}" -G "${GENERATOR}"
      -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${COMPILER} -DBUILD_TESTING=OFF
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" --parallel ${JOBS}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${dir}/CPackConfig.cmake"
      -B "${dir}/deb"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB deb "${dir}/deb/*.deb")
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${dir}/deb, found: ${deb}")
  endif()
  list(APPEND packages ${deb})
endforeach()
execute_process(COMMAND "${PYTHON}" "${COMPARE}" ${packages} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The two builds gave different packages: ${packages}")
endif()
