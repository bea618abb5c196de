# Flags that must be on every translation unit (googletest included) and on the link line.
# Wasm exceptions keep errors catchable at the frame's top level in browsers too.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The release is what players download: link-time optimisation takes about 4% off its compressed wasm,
# for slower links, so other build types only get it when asked.
option(DUNMOOR_WEB_LTO "Link-time optimisation for web builds other than the release" OFF)
if(DUNMOOR_WEB_LTO OR CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

# em++ runs its acorn-based JavaScript optimisers on every link at -O1 and above, and Debian keeps acorn
# in /usr/share/nodejs: every link gets NODE_PATH, so nobody has to export it.
set(DUNMOOR_NODE_PATH "/usr/share/nodejs" CACHE PATH "Folder holding Debian's node-acorn, for em++ links")
set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${DUNMOOR_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${DUNMOOR_NODE_PATH}")

# The web release is the bundle players get: without the closure compiler its JavaScript would be
# twice the size, so a release is not configured without it. ./dev setup installs the compiler's
# native Linux build from npm into tests/web (the package the google-closure-compiler wrapper of
# the same version runs).
set(DUNMOOR_CLOSURE_COMPILER "${PROJECT_SOURCE_DIR}/tests/web/node_modules/google-closure-compiler-linux/compiler"
    CACHE FILEPATH "The closure compiler the web release minifies its JavaScript with")
if(DUNMOOR_APP AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EXISTS "${DUNMOOR_CLOSURE_COMPILER}")
  message(FATAL_ERROR "The web release needs the closure compiler, and there is none at ${DUNMOOR_CLOSURE_COMPILER}: "
                      "run ./dev setup (it installs the npm packages of tests/web).")
endif()
