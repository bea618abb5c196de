# Checks the store through `dunmoor-tool play`, one run after another in one save folder: coins
# earned by solving levels buy the Desert skin in the store, which is selected at once, and the next
# run starts with it selected and the coins spent; the save file keeps the selection under
# "Store Type: Environment" and the purchase under "Store Product:" + the product's id.
# cmake -DTOOL=<dunmoor-tool> -DWORK_DIR=<scratch folder> -DSOURCE_DIR=<project root> -P store_tool_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(saves "${WORK_DIR}/saves")
set(desert "environment.desert")
set(desert_price 150)

include("${CMAKE_CURRENT_LIST_DIR}/play_tool_helpers.cmake")

# play(<stdout var> ARGS...): a run in the store's save folder that must succeed; it replaces the
# helpers' general play() for this script.
function(play out_var)
  execute_process(COMMAND "${TOOL}" play --save-dir "${saves}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "dunmoor-tool play ${ARGN}: exit ${code}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Each level pays 10 coins, so the first fifteen levels pay for the Desert skin exactly.
set(swipes "")
list(SUBLIST solutions 0 15 first_fifteen)
foreach(solution IN LISTS first_fifteen)
  separate_arguments(level_swipes UNIX_COMMAND "${solution}")
  list(APPEND swipes ${level_swipes})
endforeach()
play(out ${swipes})
expect_field("${out}" "15" levelIndex)
expect_field("${out}" "${desert_price}" coins)
expect_field("${out}" "environment.meadow" store selected)
expect_field("${out}" "OFF" store open)

# Into the store, the Desert skin bought and selected with one tap on its cell, and out again.
play(out --trace tap:storeButton wait:1 "tap:storeItem:${desert}" tap:closeButton wait:1)
string(REGEX MATCHALL "[^\n]+" states "${out}")
list(LENGTH states printed)
if(NOT printed EQUAL 5)
  message(FATAL_ERROR "--trace printed ${printed} states for five actions:\n${out}")
endif()
list(GET states 1 in_store)
expect_field("${in_store}" "ON" store open)
expect_field("${in_store}" "environment.meadow" store selected)
expect_field("${in_store}" "${desert_price}" coins)
list(GET states 2 bought)
expect_field("${bought}" "${desert}" store selected)
expect_field("${bought}" "0" coins)
list(GET states 4 closed)
expect_field("${closed}" "OFF" store open)
expect_field("${closed}" "menu" phase)
string(JSON pages GET "${closed}" pages)
if(NOT pages MATCHES "\"UIMainMenu\"")
  message(FATAL_ERROR "the main menu is not back after the store closed: ${pages}")
endif()

# The next run starts with the skin selected and the coins spent, on the level it left.
play(out)
expect_field("${out}" "${desert}" store selected)
expect_field("${out}" "0" coins)
expect_field("${out}" "15" levelIndex)

execute_process(COMMAND "${TOOL}" save dump "${saves}/save" RESULT_VARIABLE code OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save dump: exit ${code}\n${err}")
endif()
saved_payload("${dump}" "Store Type: Environment" selection)
expect_field("${selection}" "${desert}" value)
saved_payload("${dump}" "Store Product:${desert}" product)
expect_field("${product}" "ON" isUnlocked)
saved_payload("${dump}" "currency:0" coins)
expect_field("${coins}" "0" amount)
message(STATUS "dunmoor-tool play: the Desert skin bought, selected and kept")
