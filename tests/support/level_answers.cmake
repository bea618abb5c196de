# The answers file of a level folder (content/levels/answers.tsv, written by
# `dunmoor-tool levels solve --answers`): one row per level file with its fewest moves and the
# swipes that solve it. The tests that play the levels take their answers from it.

# read_level_answers(<levels folder> <root of the tree>): sets, in play order (the byte order of
# the level files' names), `level_files` (full paths), `level_fewest` and `level_swipes` (each a
# string of swipes, as `dunmoor-tool play` takes them). Fails, saying what to run, on a level
# file without a row and on a row whose level file is gone.
function(read_level_answers levels root)
  set(answers "${levels}/answers.tsv")
  file(RELATIVE_PATH answers_shown "${root}" "${answers}")
  set(solve "./dev tool levels solve --answers ${answers_shown}")
  file(GLOB shipped "${levels}/*.json")
  list(SORT shipped)
  if(NOT EXISTS "${answers}")
    message(FATAL_ERROR "no answers file ${answers_shown}: run, from the root of the tree, for each level file\n  ${solve} LEVEL_FILE")
  endif()

  file(STRINGS "${answers}" lines)
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^\t]+)\t([0-9]+)\t([a-z ]+)$")
      message(FATAL_ERROR "${answers_shown}: a row is 'FILE<TAB>FEWEST<TAB>SWIPES', not '${line}'")
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
    set("fewest_of_${name}" "${CMAKE_MATCH_2}")
    set("swipes_of_${name}" "${CMAKE_MATCH_3}")
  endforeach()

  set(files "")
  set(fewest "")
  set(swipes "")
  foreach(file IN LISTS shipped)
    get_filename_component(name "${file}" NAME)
    if(NOT DEFINED "fewest_of_${name}")
      file(RELATIVE_PATH shown "${root}" "${file}")
      message(FATAL_ERROR "${shown} has no row in ${answers_shown}, the answers the tests play each level by: run\n"
                          "  ${solve} ${shown}")
    endif()
    list(APPEND files "${file}")
    list(APPEND fewest "${fewest_of_${name}}")
    list(APPEND swipes "${swipes_of_${name}}")
    list(REMOVE_ITEM names "${name}")
  endforeach()
  if(names)
    list(JOIN names ", " gone)
    message(FATAL_ERROR "${answers_shown} has rows for level files that are not there; delete the rows of\n  ${gone}")
  endif()
  set(level_files "${files}" PARENT_SCOPE)
  set(level_fewest "${fewest}" PARENT_SCOPE)
  set(level_swipes "${swipes}" PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DLEVELS=<folder> -DROOT=<tree> -P level_answers.cmake), it only reads the
# answers, so that a test can see its refusals.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED LEVELS)
  read_level_answers("${LEVELS}" "${ROOT}")
  list(LENGTH level_files count)
  message(STATUS "${count} levels answered")
endif()
