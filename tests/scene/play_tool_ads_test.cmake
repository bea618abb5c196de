# Checks the test ads through `dunmoor-tool play --ads MODE`, story by story as a player meets
# them: the app-open ad over the start and its close button, a board that takes no swipe and a
# menu that takes no tap beneath it, a level skipped by a video watched to its end, a video closed
# early that keeps the board, the network message when no video fills or one fails to display,
# three videos that unlock the Snow skin, a video for coins, and the interstitial after a completed
# level once the level number allows it; an unknown mode is a usage error.
# cmake -DTOOL=<dunmoor-tool> -DWORK_DIR=<scratch folder> -DSOURCE_DIR=<project root> -DSTORE_ASSET=<content/store.json>
#       -P play_tool_ads_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/play_tool_helpers.cmake")

# traced(<lines var> <count> ARGS...): a --trace run of `count` actions, its states as a list.
function(traced out_var count)
  play(0 out err --trace ${ARGN})
  string(REGEX MATCHALL "[^\n]+" lines "${out}")
  list(LENGTH lines printed)
  if(NOT printed EQUAL count)
    message(FATAL_ERROR "play --trace ${ARGN}: ${printed} states, expected ${count}\n${out}")
  endif()
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

function(expect_ad state type)
  string(JSON ad TYPE "${state}" ad)
  if(type STREQUAL "none")
    if(NOT ad STREQUAL "NULL")
      message(FATAL_ERROR "a test ad is on the screen, expected none in\n${state}")
    endif()
  else()
    expect_field("${state}" "${type}" ad type)
  endif()
endfunction()

# Only the test ad's close button can be tapped.
function(expect_only_the_close_button state)
  string(JSON count LENGTH "${state}" buttons)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} buttons listed while a full-screen ad shows, expected adCloseButton alone in\n${state}")
  endif()
  expect_field("${state}" "adCloseButton" buttons 0 name)
endfunction()

set(open_ad wait:2 tap:adCloseButton)  # the app-open ad of the start shown, then closed
set(video_seconds 5)

# The app-open ad over the start, and its close button.
traced(states 2 --ads always wait:2 tap:adCloseButton)
list(GET states 0 shown)
expect_ad("${shown}" appOpen)
expect_only_the_close_button("${shown}")
list(GET states 1 closed)
expect_ad("${closed}" banner)
expect_field("${closed}" "menu" phase)

# Beneath it the board takes no swipe and the menu no tap.
play(1 out err --ads always wait:2 left)
if(NOT err MATCHES "did not play out.*phase \"menu\"")
  message(FATAL_ERROR "a swipe under the app-open ad: expected it to leave the board in the menu\n${err}")
endif()
play(2 out err --ads always wait:2 tap:storeButton)
if(NOT err MATCHES "no button 'storeButton' is shown \\(shown: adCloseButton\\)")
  message(FATAL_ERROR "the store button under the app-open ad: expected it out of reach\n${err}")
endif()

# A level skipped by a video watched to its end.
traced(states 6 --ads always ${open_ad} tap:tapToPlay tap:skipButton wait:${video_seconds}.1 tap:adCloseButton)
list(GET states 3 video)
expect_ad("${video}" rewarded)
expect_field("${video}" "${video_seconds}.0" ad secondsLeft)
expect_only_the_close_button("${video}")
list(GET states 4 watched)
expect_field("${watched}" "0.0" ad secondsLeft)
expect_field("${watched}" "1" levelIndex)
list(GET states 5 after)
expect_ad("${after}" banner)
expect_field("${after}" "1" levelIndex)

# A video closed early: no skip, the board and its move kept, and the next video ready.
traced(states 8 --ads always ${open_ad} left tap:skipButton wait:2 tap:adCloseButton wait:${video_seconds}
       tap:skipButton)
list(GET states 2 moved)
string(JSON moved_board GET "${moved}" board)
list(GET states 5 kept)
expect_field("${kept}" "0" levelIndex)
expect_field("${kept}" "${moved_board}" board)
expect_field("${kept}" "play" phase)
list(GET states 6 long_after)
expect_field("${long_after}" "0" levelIndex)
list(GET states 7 again)
expect_ad("${again}" rewarded)

# No video fills, or the one that filled fails to display: the network message, and the board stays.
foreach(mode never fail)
  traced(states 3 --ads ${mode} wait:3 tap:tapToPlay tap:skipButton)
  list(GET states 1 before_skip)
  string(JSON board GET "${before_skip}" board)
  list(GET states 2 refused)
  expect_field("${refused}" "Network error. Please try again later" messages 0)
  expect_field("${refused}" "0" levelIndex)
  expect_field("${refused}" "${board}" board)
endforeach()

# Three videos unlock the Snow skin, which is then selected.
set(snow_video tap:storeItem:environment.winter wait:${video_seconds} tap:adCloseButton wait:1.5)
traced(states 16 --ads always ${open_ad} tap:storeButton wait:1 ${snow_video} ${snow_video} ${snow_video})
list(GET states 11 two_watched)
expect_field("${two_watched}" "environment.meadow" store selected)
list(GET states 15 three_watched)
expect_field("${three_watched}" "environment.winter" store selected)

# A video for coins pays the store's amount.
file(READ "${STORE_ASSET}" store_asset)
string(JSON coins_for_ads GET "${store_asset}" coinsForAdsAmount)
play(0 out err --ads always ${open_ad} tap:storeButton wait:1 tap:coinsForAdsButton wait:${video_seconds}
     tap:adCloseButton wait:3)
expect_field("${out}" "${coins_for_ads}" coins)

# The interstitial after a completed level: not on the way to level number 3, but on the way to 4.
list(GET solutions 1 to_third)
list(GET solutions 2 to_fourth)
separate_arguments(to_third UNIX_COMMAND "${to_third}")
separate_arguments(to_fourth UNIX_COMMAND "${to_fourth}")
play(0 out err --ads always --level 1 ${open_ad} ${to_third} wait:0.5)
expect_field("${out}" "2" levelIndex)
expect_ad("${out}" banner)
play(0 out err --ads always --level 2 ${open_ad} ${to_fourth} wait:0.5)
expect_field("${out}" "3" levelIndex)
expect_ad("${out}" interstitial)
expect_only_the_close_button("${out}")

# Modes are a closed list.
play(2 out err --ads sometimes)
if(NOT err MATCHES "--ads takes always\\|never\\|slow\\|fail")
  message(FATAL_ERROR "an unknown ads mode: expected the modes in the usage error\n${err}")
endif()
message(STATUS "dunmoor-tool play --ads: every test-ad story played")
