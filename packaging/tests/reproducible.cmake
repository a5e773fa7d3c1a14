# Builds the Debian package twice, each time in a fresh build folder of its own, one after the
# other (so that a time or a folder name that gets into the package shows), and compares the two
# packages byte for byte.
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
set(packages)
foreach(build first second-build)
  set(dir ${WORK_DIR}/${build})
  message(STATUS "Building the package in ${dir}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${dir}" -G "${GENERATOR}"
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
