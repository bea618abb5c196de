# What the dunmoor-tool command checks share (cmake -P scripts run with -DTOOL=<dunmoor-tool>).

# tool_run(<exit code> <stdout var> <stderr var> ARGS...): runs the tool with ARGS and fails the
# check, showing both outputs, unless it exits with the code expected.
function(tool_run expected out_var err_var)
  execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "dunmoor-tool ${ARGN}: exit ${code}, expected ${expected}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "output does not match '${regex}':\n${text}")
  endif()
endfunction()
