# dunmoor_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest program per source folder; natively through find_package(GTest), under
# emscripten built from Debian's googletest sources and run by node through ctest.
if(BUILD_TESTING)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
      add_library(GTest::gmock ALIAS gmock)
    endif()
  else()
    find_package(GTest 1.12 REQUIRED)
  endif()
  include(GoogleTest)
endif()

function(dunmoor_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main dunmoor_warnings)
  target_compile_definitions(${name} PRIVATE DUNMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(EMSCRIPTEN)
    # NODERAWFS: tests read content files straight from the host.
    # WASM_ASYNC_COMPILATION=0: node's global fetch breaks 3.1.6's async loader.
    # -O1, after the build type's -Oz so that it wins, only lightens the link-time wasm-opt and JS
    # passes: the code is still compiled as the release is, and a test links in a tenth of the time.
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                        -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -O1)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
