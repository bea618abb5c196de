# Builds the web site twice from the same sources (the build's own and a second, compiled and linked apart)
# and fails unless both folders hold the same files with the same bytes.
#   cmake -DBUILD_DIR=... -DNODE=... -DFIRST=SITE_DIR -DSECOND=SITE_DIR -P reproducible_site.cmake
foreach(variable BUILD_DIR FIRST SECOND)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --parallel 3 --target dunmoor_site dunmoor_site_again
  RESULT_VARIABLE built
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the second build failed:\n${log}")
endif()

function(site_files dir out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
site_files("${FIRST}" first)
site_files("${SECOND}" second)
if(NOT first STREQUAL second)
  set(only_first "${first}")
  set(only_second "${second}")
  list(REMOVE_ITEM only_first ${second})
  list(REMOVE_ITEM only_second ${first})
  message(FATAL_ERROR "the two builds name their files differently: only in the first ${only_first}; "
                      "only in the second ${only_second}")
endif()
set(differing "")
foreach(name IN LISTS first)
  file(SHA256 "${FIRST}/${name}" a)
  file(SHA256 "${SECOND}/${name}" b)
  if(NOT a STREQUAL b)
    list(APPEND differing "${name}")
  endif()
endforeach()
list(LENGTH first count)
if(differing)
  message(FATAL_ERROR "the two builds differ in ${differing}")
endif()
message(STATUS "the two builds of the site are the same ${count} files, byte for byte")
