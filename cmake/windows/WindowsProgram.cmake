# How a program is built for Windows users: the GUI subsystem (no console), one file with the C
# and C++ run-time and the threads linked in (no DLL beside it), and stripped.
function(kivrel_windows_executable target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${target} PRIVATE -static -s)
endfunction()

# kivrel_windows_resources(TARGET ICON.xpm RESOURCES.rc.in): gives the target the resources of the
# template, with the icon made from the XPM picture as KIVREL_ICO.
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
endfunction()
