dunmoor_add_bench(savefile_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/savefile_bench.cpp LIBS dunmoor_savefile)
