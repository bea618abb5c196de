# Writes a C++ source defining one function that returns a content file's text, so that the game
# reads the file from the program itself, natively and in browsers alike.
# cmake -DINPUT=file.json -DOUTPUT=file.cpp -DHEADER=scene/x.h -DFUNCTION=Kelvane::Dunmoor::XText -P EmbedText.cmake
# HEADER declares `std::string_view FUNCTION();`. The text goes in a raw string literal whose
# delimiter the text must not contain.
foreach(arg INPUT OUTPUT HEADER FUNCTION)
  if(NOT ${arg})
    message(FATAL_ERROR "EmbedText.cmake needs -D${arg}=...")
  endif()
endforeach()
set(delimiter "dunmoor_text")
file(READ "${INPUT}" text)
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains )${delimiter}\" and cannot be embedded")
endif()
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated at build time by cmake/EmbedText.cmake from ${name}; never edited by hand.
#include <string_view>

#include \"${HEADER}\"

std::string_view ${FUNCTION}() {
    return R\"${delimiter}(${text})${delimiter}\";
}
")
