# kivrel_layer(TARGET [INTERFACE]): makes the target one layer of the program. Its headers are
# included by a path that names the layer, the name of the target's folder (<rules/mnemonic.h>),
# and the target exposes its own folder and nothing else: a header of a layer that the target does
# not link cannot be found, so an include that reaches up a layer breaks the build. As Qt's own
# modules do, the build tree holds the include folder, here a link to the layer's sources. A layer
# with code of its own is built as the program's code (kivrel_code_options).
function(kivrel_layer target)
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  set(scope PUBLIC)
  if(ARGV1 STREQUAL "INTERFACE")
    set(scope INTERFACE)
  else()
    target_link_libraries(${target} PRIVATE kivrel_code_options)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
