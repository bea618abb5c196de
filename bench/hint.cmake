dunmoor_add_bench(hint_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hint_bench.cpp LIBS dunmoor_rules)
