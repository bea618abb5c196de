target_link_libraries(dunmoor-tool PRIVATE dunmoor_scene)
