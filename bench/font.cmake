if(DUNMOOR_APP)
  dunmoor_add_bench(font_atlas_bench SOURCES font_atlas_bench.cpp LIBS dunmoor_app_core)
  target_compile_definitions(font_atlas_bench PRIVATE DUNMOOR_FONT_FILE="${DUNMOOR_TEXT_FONT}")
endif()
