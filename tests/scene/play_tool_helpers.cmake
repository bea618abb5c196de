# What the `dunmoor-tool play` checks share: reading the printed state and the save dump, and the
# shortest swipes that solve each shipped level, in play order (checked by `levels solve`). The
# scripts that include it run with -DSOURCE_DIR=<project root>.
function(expect_field json expected)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN} is '${value}', expected '${expected}' in\n${json}")
  endif()
endfunction()

# The fields of the save object under `key` in a dump, as JSON.
function(saved_payload dump key out_var)
  string(JSON objects GET "${dump}" saveObjects)
  string(JSON count LENGTH "${objects}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON found ERROR_VARIABLE no_key GET "${objects}" ${i} key)
    if(NOT no_key AND found STREQUAL key)
      string(JSON payload GET "${objects}" ${i} json)
      set(${out_var} "${payload}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no save object '${key}' in\n${dump}")
endfunction()

# The shortest swipes that solve each shipped level, in play order: the rows of
# content/levels/answers.tsv (checked against the solver by `levels solve`'s test).
include("${CMAKE_CURRENT_LIST_DIR}/../support/level_answers.cmake")
read_level_answers("${SOURCE_DIR}/content/levels" "${SOURCE_DIR}")
set(solutions ${level_swipes})

# play(<exit code> <stdout var> <stderr var> ARGS...): one run of `dunmoor-tool play`, which must end
# with the exit code given; ARGS as the tool takes them (with --save-dir, runs go on from each other).
function(play expected out_var err_var)
  execute_process(COMMAND "${TOOL}" play ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "dunmoor-tool play ${ARGN}: exit ${code}, expected ${expected}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()
