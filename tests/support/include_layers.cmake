# The game's folders stand in layers, each including only its own headers and those of the layers
# below it, so that the include graph between them has no cycle:
#
#   level < rules < pathfinder < actors < store < board < ui < ads < scene < app
#
# A lower folder that must tell a higher one something owns an event or an interface the higher one
# subscribes to or implements. Checks every source of every folder named in LAYERS (lowest first)
# and names each include that reaches up, or sideways into a folder of the same rank.
# Run with -DSOURCE_DIR=<project root> [-DLAYERS=a,b,c] (cmake -P).
if(DEFINED LAYERS)
  string(REPLACE "," ";" LAYERS "${LAYERS}")
else()
  set(LAYERS level rules pathfinder actors store board ui ads scene app)
endif()

set(problems "")
set(edges "")
list(LENGTH LAYERS layer_count)
foreach(folder IN LISTS LAYERS)
  list(FIND LAYERS "${folder}" rank)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*" "\\1" target "${line}")
      list(FIND LAYERS "${target}" target_rank)
      if(target_rank EQUAL -1 OR target STREQUAL folder)
        continue()  # the platform, the standard library, the folder's own headers
      endif()
      list(APPEND edges "${folder} -> ${target}")
      if(NOT target_rank LESS rank)
        string(STRIP "${line}" line)
        string(APPEND problems "  ${source}: ${line} (${target} stands above ${folder})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "includes that reach up a layer (the order, lowest first: ${LAYERS}):\n${problems}"
                      "Route the call through an event or interface owned by the lower folder.")
endif()
list(REMOVE_DUPLICATES edges)
list(SORT edges)
list(JOIN edges "\n  " graph)
message(STATUS "folder includes, all downwards:\n  ${graph}")
