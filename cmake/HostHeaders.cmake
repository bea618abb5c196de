# Header-only Debian packages (nlohmann-json, GLM, stb).
# Natively their headers are on the default path. Under emscripten the sysroot must not see
# /usr/include (glibc headers would shadow musl/libc++), so only these trees are linked into
# a build-local folder.
add_library(dunmoor_host_headers INTERFACE)
if(EMSCRIPTEN)
  set(DUNMOOR_HOSTINC "${CMAKE_BINARY_DIR}/hostinc")
  file(MAKE_DIRECTORY "${DUNMOOR_HOSTINC}")
  foreach(dir IN ITEMS nlohmann stb glm)
    if(NOT IS_DIRECTORY "/usr/include/${dir}")
      message(FATAL_ERROR "/usr/include/${dir} missing (nlohmann-json3-dev, libstb-dev, libglm-dev): run ./dev setup")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${DUNMOOR_HOSTINC}/${dir}" SYMBOLIC)
  endforeach()
  target_include_directories(dunmoor_host_headers SYSTEM INTERFACE "${DUNMOOR_HOSTINC}")
else()
  find_package(nlohmann_json 3.11 REQUIRED)
  find_package(glm REQUIRED)
  target_link_libraries(dunmoor_host_headers INTERFACE nlohmann_json::nlohmann_json glm::glm)
endif()
target_compile_definitions(dunmoor_host_headers INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
