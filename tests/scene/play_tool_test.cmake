# Checks `dunmoor-tool play`: the shipped levels solved one run after another in one save folder,
# each run going on where the last one stopped, with the printed state (index, coins) and the
# save file on disk agreeing; the start level option; bad actions and buttons that are not shown
# refused with exit status 2.
# cmake -DTOOL=<dunmoor-tool> -DWORK_DIR=<scratch folder> -DSOURCE_DIR=<project root> -P play_tool_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(saves "${WORK_DIR}/saves")

# The printed states, one JSON object per line.
function(state_lines text out_var)
  string(REGEX MATCHALL "[^\n]+" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/play_tool_helpers.cmake")
set(reward 10)
set(index 0)
foreach(solution IN LISTS solutions)
  separate_arguments(swipes UNIX_COMMAND "${solution}")
  play(0 out err --save-dir "${saves}" ${swipes})
  state_lines("${out}" lines)
  list(LENGTH lines printed)
  if(NOT printed EQUAL 1)
    message(FATAL_ERROR "level index ${index}: ${printed} states printed, expected the last one only:\n${out}")
  endif()
  math(EXPR index "${index} + 1")
  math(EXPR coins "${index} * ${reward}")
  expect_field("${out}" "${index}" levelIndex)
  expect_field("${out}" "menu" phase)
  expect_field("${out}" "${coins}" coins)

  execute_process(COMMAND "${TOOL}" save dump "${saves}/save" RESULT_VARIABLE code OUTPUT_VARIABLE dump ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "save dump after level index ${index}: exit ${code}\n${err}")
  endif()
  saved_payload("${dump}" "Level Number" level_save)
  expect_field("${level_save}" "${index}" value)
  saved_payload("${dump}" "currency:0" coins_save)
  expect_field("${coins_save}" "${coins}" amount)
endforeach()

# Past the last level the first comes round again while the index keeps counting.
play(0 out err --save-dir "${saves}" --trace wait:0.5 left)
state_lines("${out}" lines)
list(LENGTH lines printed)
if(NOT printed EQUAL 2)
  message(FATAL_ERROR "--trace printed ${printed} states for two actions:\n${out}")
endif()
list(GET lines 0 first)
expect_field("${first}" "${index}" levelIndex)
expect_field("${first}" "menu" phase)
expect_field("${first}" "3" board size x)
list(GET lines 1 second)
expect_field("${second}" "play" phase)
expect_field("${second}" "1" board hole x)
expect_field("${second}" "1" board hole z)

# --level N starts there as a save holding N would, and without actions the first frame's
# state is printed.
play(0 out err --level 2)
expect_field("${out}" "2" levelIndex)
expect_field("${out}" "3" levelNumber)
expect_field("${out}" "3" board size x)
expect_field("${out}" "0" coins)

# Mistakes in what was asked: exit status 2 and a message naming the culprit.
play(2 out err sideways)
if(NOT err MATCHES "bad action 'sideways'")
  message(FATAL_ERROR "unexpected message for a bad action: ${err}")
endif()
play(2 out err left wait:-1)
if(NOT err MATCHES "bad action 'wait:-1'")
  message(FATAL_ERROR "unexpected message for a bad wait: ${err}")
endif()
play(2 out err tap:noSuchButton)
if(NOT err MATCHES "no button 'noSuchButton' is shown \\(shown: [^)]*tapToPlay")
  message(FATAL_ERROR "unexpected message for an unknown button: ${err}")
endif()
# Tapped once, the tap-to-play surface goes with the menu.
play(2 out err tap:tapToPlay tap:tapToPlay)
if(NOT err MATCHES "no button 'tapToPlay' is shown")
  message(FATAL_ERROR "unexpected message for a hidden button: ${err}")
endif()
play(2 out err --level)
play(2 out err --level 2147483647)
# A start past the last shipped level is refused rather than wrapped round to the first (the save's
# index, above, wraps: it counts the levels completed).
list(LENGTH solutions shipped)
math(EXPR last "${shipped} - 1")
play(2 out err --level ${shipped})
if(NOT err MATCHES "--level takes a shipped level's index, 0 to ${last} \\(${shipped} levels ship\\), not '${shipped}'")
  message(FATAL_ERROR "unexpected message for a level past the last: ${err}")
endif()
play(0 out err --level ${last})
expect_field("${out}" "${last}" levelIndex)
message(STATUS "dunmoor-tool play: levels, saves and refusals as expected")
