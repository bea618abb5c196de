# The level validator and the route-search cost (tools/validate): its cases join the folder's one
# test program; the command runs over every shipped level and the broken fixtures.
target_sources(tools_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/validate_level_test.cpp")
target_link_libraries(tools_tests PRIVATE dunmoor_validate)

add_test(NAME LevelsTool.ValidatesEachShippedLevel
         COMMAND "${CMAKE_COMMAND}" -DTOOL=$<TARGET_FILE:dunmoor-tool> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR} -P "${CMAKE_CURRENT_LIST_DIR}/levels_validate_check.cmake")
