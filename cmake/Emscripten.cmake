# Flags that must be on every translation unit (googletest included) and on the link line.
# Wasm exceptions keep errors catchable at the frame's top level in browsers too.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
option(DUNMOOR_WEB_LTO "Link-time optimisation for the web release" OFF)
if(DUNMOOR_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()
