# dunmoor-tool levels solve: the fewest moves of each shipped level, as its row in
# content/levels/answers.tsv gives them, whose move list the real game (dunmoor-tool play) then plays
# to the level's end; the rows --answers writes; no solution within a small limit; refusals.
# Run with -DTOOL=<dunmoor-tool> -DSOURCE_DIR=<project root> -DWORK_DIR=<scratch folder>.
include("${CMAKE_CURRENT_LIST_DIR}/../support/tool_checks.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../support/level_answers.cmake")
set(levels "${SOURCE_DIR}/content/levels")

read_level_answers("${levels}" "${SOURCE_DIR}")
set(index 0)
foreach(file IN LISTS level_files)
  list(GET level_fewest ${index} moves_expected)
  list(GET level_swipes ${index} moves_answered)
  tool_run(0 out err levels solve "${file}")
  expect_match("${out}" "^fewest moves for [^\n]*: [0-9]+\nmoves: ([a-z ]+)\nsearched [0-9]+ boards in [0-9]+\\.[0-9][0-9][0-9] s\n$")
  string(REGEX REPLACE ".*\nmoves: ([a-z ]+)\n.*" "\\1" moves "${out}")
  if(NOT out MATCHES ": ${moves_expected}\n" OR NOT moves STREQUAL moves_answered)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    message(FATAL_ERROR "${shown} is answered by '${moves_expected}\t${moves_answered}' in content/levels/answers.tsv, "
                        "but the solver says\n${out}the level changed since its row was written: run\n"
                        "  ./dev tool levels solve --answers content/levels/answers.tsv ${shown}")
  endif()
  separate_arguments(swipes UNIX_COMMAND "${moves}")
  list(LENGTH swipes listed)
  if(NOT listed EQUAL moves_expected)
    message(FATAL_ERROR "${listed} swipes listed for ${moves_expected} moves:\n${out}")
  endif()

  # The real game takes the list and finishes the level with its last swipe.
  execute_process(COMMAND "${TOOL}" play --level ${index} ${swipes} RESULT_VARIABLE code OUTPUT_VARIABLE state
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "play --level ${index} ${moves}: exit ${code}\n${err}")
  endif()
  math(EXPR next "${index} + 1")
  string(JSON played GET "${state}" levelIndex)
  if(NOT played EQUAL next)
    message(FATAL_ERROR "after play --level ${index} ${moves} the level index is ${played}, expected ${next}")
  endif()
  set(index ${next})
endforeach()

# --answers writes the level's row into the answers file, started with its header when missing, in
# the order of the file names whatever the order of the runs, a row again replacing the old one.
set(folder "${WORK_DIR}/answered")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${levels}/0001-first-swipe.json" "${folder}/0001-first-swipe.json")
file(COPY_FILE "${levels}/0003-around-the-corner.json" "${folder}/0003-around-the-corner.json")
foreach(file 0003-around-the-corner.json 0001-first-swipe.json 0003-around-the-corner.json)
  tool_run(0 out err levels solve --answers "${folder}/answers.tsv" "${folder}/${file}")
  expect_match("${out}" "\nwrote the row of [^\n]*${file} to [^\n]*answers.tsv\n$")
endforeach()
file(STRINGS "${folder}/answers.tsv" rows REGEX "^[^#]")
set(expected_rows "0001-first-swipe.json\t2\tleft left" "0003-around-the-corner.json\t3\tleft down right")
if(NOT rows STREQUAL expected_rows)
  message(FATAL_ERROR "answers written:\n${rows}\nexpected:\n${expected_rows}")
endif()
file(READ "${folder}/answers.tsv" written)
expect_match("${written}" "^# [^\n]*\n(#[^\n]*\n)*0001-")
# A level without a row, or a row without its level, stops the tests with the command to run.
file(COPY_FILE "${levels}/0002-slide-and-join.json" "${folder}/0002-slide-and-join.json")
set(read_answers "${CMAKE_COMMAND}" -DLEVELS=${folder} -DROOT=${WORK_DIR} -P
                 "${CMAKE_CURRENT_LIST_DIR}/../support/level_answers.cmake")
execute_process(COMMAND ${read_answers} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "answered/0002-slide-and-join.json has no row in.*\n *")
string(APPEND expected "\\./dev tool levels solve --answers answered/answers.tsv answered/0002-slide-and-join.json\n")
if(code EQUAL 0 OR NOT err MATCHES "${expected}")
  message(FATAL_ERROR "a level without a row: exit ${code}\n${out}${err}")
endif()
file(REMOVE "${folder}/0002-slide-and-join.json" "${folder}/0003-around-the-corner.json")
execute_process(COMMAND ${read_answers} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "rows for level files that are not.*\n *0003-around-the-corner.json\n")
  message(FATAL_ERROR "a row without a level: exit ${code}\n${out}${err}")
endif()
tool_run(2 out err levels solve --answers)

# Two rails tiles cannot join the far corners of a 3 x 2 board, however the five tiles slide: the
# hole on any of 6 cells and the two rails tiles on any 2 of the other 5.
tool_run(1 out err levels solve "${SOURCE_DIR}/tests/tools/fixtures/unsolvable.json")
expect_match("${out}" "^no solution for [^\n]*unsolvable.json: none of the 60 boards the slides reach is solved\n")

# Too few boards to reach the solution: exit 1 and a clear answer.
tool_run(1 out err levels solve --limit 100 "${levels}/0035-dusty-road.json")
expect_match("${out}" "^no solution for [^\n]*0035-dusty-road.json within the limit of 100 boards\nsearched 100 boards in ")

# Mistakes in what was asked: exit 2.
tool_run(2 out err levels solve)
tool_run(2 out err levels solve --limit 0 "${levels}/0001-first-swipe.json")
tool_run(2 out err levels solve --limit many "${levels}/0001-first-swipe.json")
tool_run(2 out err levels solve "${levels}/0001-first-swipe.json" --limit)
tool_run(2 out err levels solve "${levels}/0001-first-swipe.json" "${levels}/0002-slide-and-join.json")
tool_run(2 out err levels solve "${SOURCE_DIR}/tests/board/fixtures/invalid/two-holes.json")
tool_run(2 out err levels solve "${levels}/no-such-level.json")
message(STATUS "dunmoor-tool levels solve: fewest moves played through the game, limits and refusals as expected")
