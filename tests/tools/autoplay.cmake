# The autoplay: its checks in unit tests, and the real game played through every shipped level
# by the tool, which exits 0 only when each level advanced the index, paid its reward and was saved.
dunmoor_add_test(autoplay_tests
  SOURCES
    autoplay_level_test.cpp
    autoplay_memory_test.cpp
    autoplay_save_test.cpp
    autoplay_session_test.cpp
  LIBS dunmoor_autoplay)

add_test(NAME Autoplay.PlaysEveryShippedLevel COMMAND $<TARGET_FILE:dunmoor-tool> autoplay)
