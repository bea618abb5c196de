# dunmoor-tool levels solve: the fewest moves of each shipped level, whose move list the real game
# (dunmoor-tool play) then plays to the level's end; no solution within a small limit; refusals.
# Run with -DTOOL=<dunmoor-tool> -DSOURCE_DIR=<project root>.
include("${CMAKE_CURRENT_LIST_DIR}/../support/tool_checks.cmake")
set(levels "${SOURCE_DIR}/content/levels")

# The shipped levels in play order with their fewest moves.
set(fewest 2 2 3 2 4 5 5 6 7 2 4 7 4 8 9 9 9 6 10 10 10 11 12 7 12 12 13 13 14 9 14 15 15 16 16 10 17 17 17 18 19 12 19 19 20 20 20 13 21 22 22 23 15 23 23 24 24 18 25 25)
file(GLOB shipped "${levels}/*.json")
list(SORT shipped)
list(LENGTH shipped count)
list(LENGTH fewest known)
if(NOT count EQUAL known)
  message(FATAL_ERROR "${count} shipped levels, ${known} known answers: add the new level's fewest moves")
endif()
set(index 0)
foreach(file IN LISTS shipped)
  list(GET fewest ${index} moves_expected)
  tool_run(0 out err levels solve "${file}")
  expect_match("${out}" "^fewest moves for [^\n]*: ${moves_expected}\nmoves: ([a-z ]+)\nsearched [0-9]+ boards in [0-9]+\\.[0-9][0-9][0-9] s\n$")
  string(REGEX REPLACE ".*\nmoves: ([a-z ]+)\n.*" "\\1" moves "${out}")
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
