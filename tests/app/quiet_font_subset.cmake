# Runs the web build's font subsetter as the build does and fails on anything it prints on stderr.
# cmake -DPYFTSUBSET=... -DFONT=... -DOPTIONS=<;-list> -DWORK_DIR=... -P quiet_font_subset.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${PYFTSUBSET}" "${FONT}" ${OPTIONS} "--output-file=${WORK_DIR}/subset.ttf"
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK_DIR}/subset.ttf")
  message(FATAL_ERROR "pyftsubset failed (${rc}):\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "pyftsubset warned:\n${err}")
endif()
