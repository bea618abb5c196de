# dunmoor-tool levels generate: a level file to --out or standard output, the same for the same
# seed, the fewest moves on standard error, and clear refusals with their exit codes.
# Run with -DTOOL=<dunmoor-tool> -DWORK_DIR=<a scratch folder>.
include("${CMAKE_CURRENT_LIST_DIR}/../support/tool_checks.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(request --size 4x5 --gold 1 --mines 2 --min-moves 6 --max-moves 7 --seed 11)
tool_run(0 out err levels generate ${request} --out "${WORK_DIR}/a.json")
if(NOT out STREQUAL "")
  message(FATAL_ERROR "with --out nothing goes to standard output:\n${out}")
endif()
expect_match("${err}" "^fewest moves: ([67])\nmoves: ([a-z ]+)\nsearched [0-9]+ boards in [0-9.]+ s; generated in [0-9.]+ s \\([0-9]+ layouts?\\)\n$")
string(REGEX REPLACE "^fewest moves: ([0-9]+)\n.*" "\\1" fewest "${err}")
string(REGEX REPLACE ".*\nmoves: ([a-z ]+)\n.*" "\\1" moves "${err}")
separate_arguments(swipes UNIX_COMMAND "${moves}")
list(LENGTH swipes listed)
if(NOT listed EQUAL fewest)
  message(FATAL_ERROR "${listed} swipes listed for ${fewest} fewest moves:\n${err}")
endif()

# The same request makes the same file, on standard output too; the solver agrees with the count.
tool_run(0 out err levels generate ${request})
file(READ "${WORK_DIR}/a.json" written)
if(NOT out STREQUAL written)
  message(FATAL_ERROR "the same seed made another level:\n${written}\n---\n${out}")
endif()
execute_process(COMMAND "${TOOL}" levels solve "${WORK_DIR}/a.json" RESULT_VARIABLE code OUTPUT_VARIABLE solved)
expect_match("${solved}" "^fewest moves for [^\n]*a.json: ${fewest}\n")
execute_process(COMMAND "${TOOL}" levels check "${WORK_DIR}/a.json" RESULT_VARIABLE code OUTPUT_VARIABLE checked)
expect_match("${checked}" "^valid [^\n]*: itemsShuffled is not solved\n$")

# Requests that cannot be met: exit 1 and why.
tool_run(1 out err levels generate --size 3x3 --gold 3 --mines 2 --min-moves 1 --seed 1)
expect_match("${err}" "levels generate: a 3x3 board has no room for 3 gold bars and 2 mines")
tool_run(1 out err levels generate --size 3x3 --gold 0 --mines 0 --min-moves 500 --seed 1)
expect_match("${err}" "levels generate: no shuffle of a 3x3 board with 0 gold bars and 0 mines needs 500 moves in [0-9]+ attempts \\(the most any needed was [0-9]+\\)")
tool_run(1 out err levels generate --size 4x4 --gold 0 --mines 1 --min-moves 1 --seed 1)
expect_match("${err}" "a level has 0 or 2 mines, not 1")

# Arguments that are missing or malformed: exit 2 and the usage.
tool_run(2 out err levels generate --size 4x4 --gold 0 --mines 0 --min-moves 3)
expect_match("${err}" "--seed are all needed\nusage: ")
tool_run(2 out err levels generate --size 4by4 --gold 0 --mines 0 --min-moves 3 --seed 1)
expect_match("${err}" "--size cannot take 4by4")
tool_run(2 out err levels generate --size 4x4 --gold 0 --mines 0 --min-moves 3 --seed 1 --colour red)
expect_match("${err}" "unknown option --colour")
tool_run(2 out err levels generate --size 4x4 --gold 0 --mines 0 --min-moves 3 --seed)
expect_match("${err}" "--seed needs a value")
message(STATUS "dunmoor-tool levels generate: files, seeds, counts and refusals as expected")
