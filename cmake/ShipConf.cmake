# Ships the configuration folder conf/ beside the executable (build/app/conf).
# A file already there is never overwritten: the user may have edited it
# through the settings dialogs. New files of the source tree are added. The
# copies are the user's to write, whatever the mode of the source files (a
# checkout exported read-only, say): the dialogs save into them.
#
# Included from the top CMakeLists.txt, this file defines the target
# `zuno_conf`; run with `cmake -P`, it does the copying.

if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
  set(copies "")
  foreach(rel ${files})
    if(NOT EXISTS "${DST}/${rel}")
      get_filename_component(dir "${DST}/${rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(COPY "${SRC}/${rel}" DESTINATION "${dir}")
    endif()
    list(APPEND copies "${DST}/${rel}")
  endforeach()
  # The copies keep the other bits of their source's mode (its owner's reading,
  # the group's and others'), and gain the owner's writing; copies made
  # read-only by an earlier build gain it too, their text kept. A copy of
  # another user's stays as it is (the set-up script names it).
  if(copies AND CMAKE_HOST_UNIX)
    execute_process(COMMAND chmod u+w -- ${copies} RESULT_VARIABLE ignored
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  return()
endif()

add_custom_target(zuno_conf ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/conf -DDST=${CMAKE_BINARY_DIR}/app/conf
          -P ${CMAKE_CURRENT_LIST_DIR}/ShipConf.cmake
  COMMENT "Shipping conf/ beside the executable (existing files are kept)"
  VERBATIM)
