# How a program is built for Windows users: the GUI subsystem (no console), one file with the C
# and C++ run-time and the threads linked in (no DLL beside it), and stripped. Debian's MinGW-w64
# linker dates the program by SOURCE_DATE_EPOCH: the source date, so that the same commit gives
# the same program.
include(${CMAKE_CURRENT_LIST_DIR}/../SourceDateEpoch.cmake)
function(kivrel_windows_executable target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${target} PRIVATE -static -s)
  if(KIVREL_SOURCE_DATE_EPOCH)
    set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${KIVREL_SOURCE_DATE_EPOCH}")
  endif()
endfunction()

# kivrel_windows_resources(TARGET ICON.xpm RESOURCES.rc.in): gives the target the resources of the
# template, with the icon made from the XPM picture as KIVREL_ICO, which the target's property
# KIVREL_ICO names for the setup program.
find_program(KIVREL_CONVERT convert REQUIRED)
function(kivrel_windows_resources target xpm template)
  # The sizes that Windows shows an icon in (title bar and taskbar, Alt+Tab, Explorer), scaled by
  # whole pixels as the 16-colour picture needs; an ICO carries no time stamp, so the same picture
  # gives the same bytes.
  set(KIVREL_ICO ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  add_custom_command(OUTPUT ${KIVREL_ICO}
    COMMAND ${KIVREL_CONVERT} ${xpm} ( -clone 0 -sample 16x16 ) ( -clone 0 -sample 48x48 )
      -strip ${KIVREL_ICO}
    DEPENDS ${xpm}
    COMMENT "Making the Windows icon of ${target}"
    VERBATIM)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${template} ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${KIVREL_ICO})
  target_sources(${target} PRIVATE ${resources})
  set_target_properties(${target} PROPERTIES KIVREL_ICO ${KIVREL_ICO})
endfunction()
