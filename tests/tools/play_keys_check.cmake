# dunmoor-tool play with key:NAME actions: level 1 tapped into play by Enter and solved by two Left
# arrows, as a player at a keyboard plays it; a key the game has no name for is refused.
# Run with -DTOOL=<dunmoor-tool>.
include("${CMAKE_CURRENT_LIST_DIR}/../support/tool_checks.cmake")

tool_run(0 out err play --trace key:Enter key:ArrowLeft key:ArrowLeft)
string(REPLACE "\n" ";" states "${out}")
list(GET states 0 afterEnter)
list(GET states 1 afterFirst)
list(GET states 2 afterSecond)
string(JSON phase GET "${afterEnter}" phase)
if(NOT phase STREQUAL "play")
  message(FATAL_ERROR "after key:Enter the phase is ${phase}, expected play")
endif()
string(JSON before GET "${afterEnter}" board hole x)
string(JSON after GET "${afterFirst}" board hole x)
math(EXPR expected "${before} + 1")
if(NOT after EQUAL expected)
  message(FATAL_ERROR "key:ArrowLeft moved the hole from column ${before} to ${after}, expected ${expected}")
endif()
string(JSON level GET "${afterSecond}" levelIndex)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "two Left arrows left level index ${level}, expected 1 (level 1 solved)")
endif()

tool_run(2 out err play key:Tab)
expect_match("${err}" "key:NAME takes one of ArrowLeft, ArrowRight")
