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
  "left down left"
  "down right right up left left"
  "left down right up left down left up right"
  "down right up left down left up right down down right up"
  "left up up left down right up up up left left down down right right right up left up left left down down right right right up left up left left")
