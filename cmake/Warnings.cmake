# Warnings for our own targets only (third-party code such as googletest keeps its own).
add_library(dunmoor_warnings INTERFACE)
target_compile_options(dunmoor_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DUNMOOR_WERROR)
  target_compile_options(dunmoor_warnings INTERFACE -Werror)
endif()
