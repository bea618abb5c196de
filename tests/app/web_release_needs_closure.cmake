# Configures a web release whose closure compiler is missing: the configure must fail, saying what to do.
# cmake -DSOURCE_DIR=... -DTOOLCHAIN=<emscripten toolchain file> -DWORK_DIR=... -P web_release_needs_closure.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DDUNMOOR_BENCH=OFF
          "-DDUNMOOR_CLOSURE_COMPILER=${WORK_DIR}/no-closure-compiler-here"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${WORK_DIR}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the web release was configured without a closure compiler:\n${out}${err}")
endif()
if(NOT err MATCHES "needs the closure compiler" OR NOT err MATCHES "run ./dev setup")
  message(FATAL_ERROR "the configure failed, but not for the missing closure compiler:\n${err}")
endif()
message(STATUS "refused as expected")
