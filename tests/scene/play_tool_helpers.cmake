# What the `dunmoor-tool play` checks share: reading the printed state and the save dump, and the
# shortest swipes that solve each shipped level, in play order (checked by `levels solve`).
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

# The shortest swipes that solve each shipped level, in play order.
set(solutions
  "left left"
  "down right"
  "left down right"
  "up left"
  "down down left left"
  "left up right right down"
  "left down right up left"
  "down right up up left down"
  "left left up up up right right"
  "up right"
  "right up up right"
  "left down right up up left down"
  "down left up left"
  "right down down down down left up right"
  "up left up right down left up left down"
  "up left left down left up right right right"
  "right down down left left down right right up"
  "right down down left down left"
  "left left left down right right down down left left"
  "up up left left down down right right up up"
  "right right up up left down down right right up"
  "up right down left up left down down down right right"
  "up right up up left left left down right up right right"
  "left left down right up up right"
  "right right right right down left up up up up left down"
  "down right up left down down down right right up right up"
  "up up left left down down right right up up left left down"
  "left up left up left left down down right down down right right"
  "right down down left left left up up right right down down right up"
  "down right right up right up left down right"
  "up right right right down left up up right up left left left down"
  "down right up up up left left up up right down left left up right"
  "up up left left left up up up up left down right right up left"
  "left left down left down down down right right right right up left down left left"
  "right right right up left up up up up left down down down left down right"
  "left left left up up up right right down down"
  "right right down down down down left left left up left up up up right right up"
  "down left left up right down left left up up up up right right right up left"
  "right up left left down down left down down right right up right up right up up"
  "left down down right down down right down left down right up left up right down right right"
  "up right up right down down left left up right up up right down right up left up up"
  "right right down down left left down down right down left left"
  "right down down down down down right up right down left up up left down left up left down"
  "down right right up up left left down down right right down down right right right down down left"
  "up right right down left up up up right down left left up up up right up up right right"
  "left down right up left up up right down right right up left down right right up left left left"
  "left down left down down down down down left up up up up right down right up up left down"
  "up up right right up right down right down down left up right"
  "right right up up right up left down down down left down left up right down right right right down right"
  "right right down down left left left up up right right right down down left left left up up up right up"
  "left down down right right right right up up left left up up right right up left left left left up left"
  "left down down right right right right down down left left down right right up up up up left down left down down"
  "left left left up up up up up left down down right up left down"
  "right right up up left left down down right right up up left left down down right right up up up left down"
  "right right right right down down down down left left left up up up up right right down right down right down down"
  "down down down left left up up up right right down down down left left up up up up right down right up left"
  "right up left left left left up right up right down left down down down right down right right down left left up left"
  "down down right right up up up up left left left down down right down down right right"
  "right down down left left left down left left up up right right down right down left up up left left down down right right"
  "up right right up right up up up right right up left up left down down left up right right down left left left left")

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
