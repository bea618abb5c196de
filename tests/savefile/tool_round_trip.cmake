# Checks `dunmoor-tool save`: dump then write gives back the same bytes, keys are recovered,
# and a refused file fails with the reader's message.
# cmake -DTOOL=... -DSOURCE_DIR=... -DWORK_DIR=... -P tool_round_trip.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run_tool)
  cmake_parse_arguments(R "" "OUTPUT;EXPECT" "ARGS" ${ARGN})
  execute_process(COMMAND "${TOOL}" save ${R_ARGS}
                  OUTPUT_FILE "${WORK_DIR}/${R_OUTPUT}" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc STREQUAL R_EXPECT)
    message(FATAL_ERROR "dunmoor-tool save ${R_ARGS}: exit ${rc}, expected ${R_EXPECT}\n${err}")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

function(expect_same_bytes a b)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${a}" "${b}" RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

# The file the .NET formatter wrote.
set(golden "${SOURCE_DIR}/tests/savefile/golden/two_objects.save")
run_tool(ARGS dump "${golden}" OUTPUT golden.json EXPECT 0)
run_tool(ARGS write "${WORK_DIR}/golden.json" "${WORK_DIR}/golden-again.save" OUTPUT write1.txt EXPECT 0)
expect_same_bytes("${golden}" "${WORK_DIR}/golden-again.save")

# A save made from hand-written JSON (objects given by key, payloads with odd spacing).
run_tool(ARGS write "${SOURCE_DIR}/tests/savefile/tool_save_input.json" "${WORK_DIR}/game.save" OUTPUT write2.txt EXPECT 0)
file(WRITE "${WORK_DIR}/keys.txt" "Store Product:env_desert\r\nnot a key\n")
run_tool(ARGS dump --keys "${WORK_DIR}/keys.txt" "${WORK_DIR}/game.save" OUTPUT game.json EXPECT 0)
run_tool(ARGS write "${WORK_DIR}/game.json" "${WORK_DIR}/game-again.save" OUTPUT write3.txt EXPECT 0)
expect_same_bytes("${WORK_DIR}/game.save" "${WORK_DIR}/game-again.save")

file(READ "${WORK_DIR}/game.json" dump)
string(JSON objects GET "${dump}" saveObjects)
set(expected_keys "Level Number;currency:0;Store Type: Environment;Store Product:env_forest;Store Product:env_desert")
set(index 0)
foreach(key IN LISTS expected_keys)
  string(JSON found GET "${objects}" ${index} key)
  if(NOT found STREQUAL key)
    message(FATAL_ERROR "saveObjects[${index}].key is '${found}', expected '${key}'")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
string(JSON unknown ERROR_VARIABLE no_key GET "${objects}" 5 key)
if(NOT no_key)
  message(FATAL_ERROR "saveObjects[5] has a key '${unknown}' although none hashes to it")
endif()
string(JSON odd GET "${objects}" 5 jsonText)
if(NOT odd STREQUAL "{ \"odd\" : 1.50 }")
  message(FATAL_ERROR "saveObjects[5].jsonText is '${odd}'")
endif()

# A refused file: the reader's message on stderr, a non-zero exit, the file left alone.
file(WRITE "${WORK_DIR}/not-a-save" "{\"buildId\":1}")
run_tool(ARGS dump "${WORK_DIR}/not-a-save" OUTPUT refused.json EXPECT 1)
if(NOT last_error MATCHES "save file refused at byte 0")
  message(FATAL_ERROR "unexpected message for a refused file: ${last_error}")
endif()
file(WRITE "${WORK_DIR}/empty.save" "")
run_tool(ARGS dump "${WORK_DIR}/empty.save" OUTPUT refused2.json EXPECT 1)
if(NOT last_error MATCHES "the file ends inside the header")
  message(FATAL_ERROR "unexpected message for an empty file: ${last_error}")
endif()
if(NOT EXISTS "${WORK_DIR}/not-a-save" OR EXISTS "${WORK_DIR}/not-a-save.corrupt-1")
  message(FATAL_ERROR "dump moved a refused file")
endif()

# Bad JSON for write: a message naming the field, and no file written.
file(WRITE "${WORK_DIR}/bad.json" "{\"buildId\": \"x\", \"levelId\": \"three\"}")
run_tool(ARGS write "${WORK_DIR}/bad.json" "${WORK_DIR}/bad.save" OUTPUT bad.txt EXPECT 1)
if(NOT last_error MATCHES "levelId: expected a 32-bit integer" OR EXISTS "${WORK_DIR}/bad.save")
  message(FATAL_ERROR "unexpected result for bad JSON: ${last_error}")
endif()
message(STATUS "dunmoor-tool save: round trips and refusals as expected")
