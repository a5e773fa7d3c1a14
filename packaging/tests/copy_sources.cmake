# kivrel_copy_sources(SOURCE_DIR DESTINATION COPIED): copies the sources as git sees them (the
# tracked files and the new ones that it does not ignore) into DESTINATION, with fresh file times,
# as a second checkout would make them. COPIED is set false, and nothing copied, where git cannot
# list them.
function(kivrel_copy_sources source destination copied)
  find_program(GIT git)
  set(status 1)
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${source}" ls-files --cached --others --exclude-standard
      OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  endif()
  if(NOT status EQUAL 0)
    set(${copied} FALSE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\n" ";" files "${files}")
  foreach(file IN LISTS files)
    # A tracked file deleted meanwhile is not part of these sources.
    if(EXISTS "${source}/${file}")
      get_filename_component(folder "${destination}/${file}" DIRECTORY)
      file(MAKE_DIRECTORY "${folder}")
      file(COPY_FILE "${source}/${file}" "${destination}/${file}")
    endif()
  endforeach()
  set(${copied} TRUE PARENT_SCOPE)
endfunction()
