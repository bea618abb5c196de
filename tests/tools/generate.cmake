# The level generator and `dunmoor-tool levels generate`.
dunmoor_add_test(generator_tests
  SOURCES generator_test.cpp
  LIBS dunmoor_generator dunmoor_scene)

add_test(NAME LevelsTool.GeneratesLevels
         COMMAND "${CMAKE_COMMAND}" -DTOOL=$<TARGET_FILE:dunmoor-tool> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/generate
                 -P "${CMAKE_CURRENT_SOURCE_DIR}/generator_command_check.cmake")
