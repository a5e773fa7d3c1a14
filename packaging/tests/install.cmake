# Installs the build into a fresh DESTDIR under /usr, as a package would lay it out.
# Usage: cmake -DBUILD_DIR=... -DDESTDIR=... -P install.cmake
foreach(var BUILD_DIR DESTDIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
# A file left from an earlier run must not make a check pass.
file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
  COMMAND_ERROR_IS_FATAL ANY)
