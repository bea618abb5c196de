# Writes the C++ source that holds the shipped level files (scene/shipped_levels.h), so that the
# game reads its levels from the program itself, natively and in browsers alike.
# cmake -DOUTPUT=file.cpp "-DLEVEL_FILES=a.json;b.json" -DANSWERS=answers.tsv -P EmbedLevels.cmake
# The files come in play order (sorted by name by the caller). Each text goes in a raw string
# literal whose delimiter the text must not contain. Beside each file goes its row of the answers
# file (the fewest swipes and one series of them), which the game shows as the level's par and
# plays from for hints.
if(NOT LEVEL_FILES)
  message(FATAL_ERROR "no level files to embed: content/levels holds no *.json file")
endif()
file(STRINGS "${ANSWERS}" answer_lines)
foreach(line IN LISTS answer_lines)
  if(line MATCHES "^([^\t#]+)\t([0-9]+)\t([a-z ]*)$")
    set("fewest_of_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    set("swipes_of_${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}")
  endif()
endforeach()
set(delimiter "dunmoor_level")
set(entries "")
foreach(file IN LISTS LEVEL_FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains )${delimiter}\" and cannot be embedded")
  endif()
  if(NOT DEFINED "fewest_of_${name}")
    message(FATAL_ERROR "${ANSWERS} has no row for ${name}: run ./dev tool levels solve --answers ${ANSWERS} ${file}")
  endif()
  string(APPEND entries "    ShippedLevelFile{\"${name}\", R\"${delimiter}(${text})${delimiter}\", "
         "${fewest_of_${name}}, \"${swipes_of_${name}}\"},\n")
endforeach()
list(LENGTH LEVEL_FILES count)
set(source "// Generated at build time by cmake/EmbedLevels.cmake from content/levels; never edited by hand.
#include <array>

#include \"scene/shipped_levels.h\"

namespace Kelvane::Dunmoor {
namespace {

constexpr std::array<ShippedLevelFile, ${count}> kShippedLevelFiles = {
${entries}};

}  // namespace

std::span<const ShippedLevelFile> ShippedLevelFiles() { return kShippedLevelFiles; }

}  // namespace Kelvane::Dunmoor
")
file(WRITE "${OUTPUT}" "${source}")
