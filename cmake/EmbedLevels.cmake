# Writes the C++ source that holds the shipped level files (scene/shipped_levels.h), so that the
# game reads its levels from the program itself, natively and in browsers alike.
# cmake -DOUTPUT=file.cpp "-DLEVEL_FILES=a.json;b.json" -P EmbedLevels.cmake
# The files come in play order (sorted by name by the caller). Each text goes in a raw string
# literal whose delimiter the text must not contain.
if(NOT LEVEL_FILES)
  message(FATAL_ERROR "no level files to embed: content/levels holds no *.json file")
endif()
set(delimiter "dunmoor_level")
set(entries "")
foreach(file IN LISTS LEVEL_FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains )${delimiter}\" and cannot be embedded")
  endif()
  string(APPEND entries "    ShippedLevelFile{\"${name}\", R\"${delimiter}(${text})${delimiter}\"},\n")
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
