#pragma once
// Compiling and linking a GLSL ES 3.00 program, with the driver's log in the error text.
#include <string>

#include "app/render/gl.h"

namespace Kelvane::App {

// 0 on failure, with the reason in error.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace Kelvane::App
