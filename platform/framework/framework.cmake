# dunmoor_framework: every service folder except the stand-alone save-file codec (save/). Each
# source is named, so that a file missing from the tree stops the configure instead of dropping
# out of the build.
add_library(dunmoor_framework STATIC
  activity/scene_activity.cpp
  ads/ad_provider_handler.cpp
  ads/ads_manager.cpp
  ads/ads_module.cpp
  ads/main_thread_queue.cpp
  ads/no_ads_handler.cpp
  audio/audio_service.cpp
  audio/silent_audio_backend.cpp
  content/strict_json.cpp
  currency/currency_format.cpp
  currency/currency_store.cpp
  loading/loading_screen.cpp
  pool/object_pool.cpp
  pool/pool_registry.cpp
  save_store/save_store.cpp
  settings/settings_panel.cpp
  tween/ease.cpp
  tween/tween.cpp
  ui/bounce_effect.cpp
  ui/button.cpp
  ui/canvas.cpp
  ui/currency_panel.cpp
  ui/fade_group.cpp
  ui/floating_message.cpp
  ui/grid_layout.cpp
  ui/page_controller.cpp
  ui/pointer_router.cpp
  ui/pointer_target.cpp
  ui/rect_transform.cpp
  ui/scalable_object.cpp
  ui/scroll_area.cpp
  ui/sibling_order.cpp
  ui/ui_layout.cpp
  ui/ui_page.cpp
  ui/ui_tree.cpp
  ui/ui_tweens.cpp
  upgrades/base_upgrade.cpp
  upgrades/upgrades_service.cpp)
target_link_libraries(dunmoor_framework PUBLIC dunmoor_engine dunmoor_savefile PRIVATE dunmoor_warnings)
if(EMSCRIPTEN)
  # The save folder lives in IndexedDB; the store syncs it after each write.
  target_link_options(dunmoor_framework INTERFACE -lidbfs.js)
endif()
