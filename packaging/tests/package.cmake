# Builds the Debian package from the build tree into a fresh folder, as cpack -G DEB does in it.
# Usage: cmake -DBUILD_DIR=... -DOUTPUT_DIR=... -P package.cmake
foreach(var BUILD_DIR OUTPUT_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
# A package left from an earlier run must not make a check pass.
file(REMOVE_RECURSE "${OUTPUT_DIR}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
    -B "${OUTPUT_DIR}"
  COMMAND_ERROR_IS_FATAL ANY)
