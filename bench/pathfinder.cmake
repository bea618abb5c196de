dunmoor_add_bench(pathfinder_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/pathfinder_bench.cpp LIBS dunmoor_rules)
