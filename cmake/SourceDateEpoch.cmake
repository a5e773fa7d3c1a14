# The time that every date in a package is set to, so that the same commit gives the same bytes:
# the time of the changelog's last entry, as Debian's own tools take it, or, without them, of the
# last commit. Sets KIVREL_SOURCE_DATE_EPOCH (seconds since 1970), empty when neither is there.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/changelog)
find_program(KIVREL_DPKG_PARSECHANGELOG dpkg-parsechangelog)
mark_as_advanced(KIVREL_DPKG_PARSECHANGELOG)
find_package(Git QUIET)
set(KIVREL_SOURCE_DATE_EPOCH "")
if(KIVREL_DPKG_PARSECHANGELOG)
  execute_process(
    COMMAND ${KIVREL_DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/packaging/changelog -S Timestamp
    OUTPUT_VARIABLE KIVREL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
elseif(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE KIVREL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT KIVREL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  set(KIVREL_SOURCE_DATE_EPOCH "")
  message(WARNING "The packages will carry the time they are made: dpkg-parsechangelog "
    "(dpkg-dev) would take their date from packaging/changelog, git from the last commit; "
    "neither is there")
endif()
