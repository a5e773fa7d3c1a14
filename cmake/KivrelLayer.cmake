# kivrel_layer(TARGET [INTERFACE] [PART NAME]): makes the target one layer of the program. Its
# headers are included by a path that names the layer, the name of the target's folder
# (<rules/mnemonic.h>), and the target exposes its own folder and nothing else: a header of a layer
# that the target does not link cannot be found, so an include that reaches up a layer breaks the
# build. As Qt's own modules do, the build tree holds the include folder, here a link to the
# layer's sources. PART NAME makes the target the part of the layer in the subfolder NAME, which
# exposes that subfolder alone under the layer's path (<platform/widgets/tlabel.h>), so that a part
# that does not link another cannot include it either. A layer with code of its own is built as
# the program's code (kivrel_code_options).
function(kivrel_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "PART" "")
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(arg_PART)
    set(root ${PROJECT_BINARY_DIR}/layers/${layer}_${arg_PART})
    file(MAKE_DIRECTORY ${root}/${layer})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${arg_PART} ${root}/${layer}/${arg_PART} SYMBOLIC)
  else()
    set(root ${PROJECT_BINARY_DIR}/layers/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  endif()
  set(scope PUBLIC)
  if(arg_INTERFACE)
    set(scope INTERFACE)
  else()
    target_link_libraries(${target} PRIVATE kivrel_code_options)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
