# Builds the Windows program and its setup program twice, as scripts/windows builds them, each time
# from its own copy of the sources (with fresh file times, in another folder) into a fresh build
# folder, and compares the two builds byte for byte: kivrel.exe first, since a difference there
# makes the setup program differ too, and checks that the program names no folder of the build
# machine. Qt for Windows comes from the shared cache, as in every build.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DJOBS=... -DPYTHON=...
#   -DCOMPARE=compare_programs.py -P reproducible.cmake
foreach(var SOURCE_DIR WORK_DIR JOBS PYTHON COMPARE)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
# The project's own time stamp is under test, not one from the caller.
unset(ENV{SOURCE_DATE_EPOCH})
file(REMOVE_RECURSE "${WORK_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/../../tests/copy_sources.cmake)
set(builds)
foreach(build IN ITEMS first second-copy)
  kivrel_copy_sources("${SOURCE_DIR}" "${WORK_DIR}/${build}" copied)
  if(copied)
    set(sources ${WORK_DIR}/${build})
    set(dir ${sources}/build-windows)
  else()
    set(sources ${SOURCE_DIR})
    set(dir ${WORK_DIR}/${build})
  endif()
  message(STATUS "Building the Windows programs from ${sources} in ${dir}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KIVREL_WINDOWS_BUILD=${dir}"
      "CMAKE_BUILD_PARALLEL_LEVEL=${JOBS}" "${sources}/scripts/windows"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND builds ${dir})
endforeach()

list(GET builds 0 first)
list(GET builds 1 second)
foreach(program IN ITEMS bin/kivrel.exe kivrel-setup.exe)
  execute_process(COMMAND "${PYTHON}" "${COMPARE}" "${first}/${program}" "${second}/${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The two builds gave different programs: ${program}")
  endif()
endforeach()

# Nor does the program name a folder of the machine that built it: the sources', the build's, or
# the home that keeps Qt for Windows.
file(STRINGS "${first}/bin/kivrel.exe" texts)
foreach(folder IN ITEMS "${SOURCE_DIR}/" "${WORK_DIR}/" "$ENV{HOME}/")
  string(FIND "${texts}" "${folder}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "kivrel.exe names the build machine's folder ${folder}")
  endif()
endforeach()
