# Warnings for our own targets only (third-party code such as googletest keeps its own).
add_library(dunmoor_warnings INTERFACE)
target_compile_options(dunmoor_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DUNMOOR_WERROR)
  target_compile_options(dunmoor_warnings INTERFACE -Werror)
  # g++ 12's -Wrestrict misreads `"literal" + std::string` once libstdc++'s string code is inlined
  # in optimised builds (GCC bug 105329), and reports an overlapping copy of 2^63 bytes. It stays a
  # warning there, so the release and web builds are not broken by code that is correct.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(dunmoor_warnings INTERFACE -Wno-error=restrict)
  endif()
endif()
