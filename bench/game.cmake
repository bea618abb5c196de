dunmoor_add_bench(game_bench SOURCES game_bench.cpp allocation_counter.cpp LIBS dunmoor_scene)
