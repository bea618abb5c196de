#pragma once
// OpenGL ES 3.0 natively (libGLESv2 through EGL) and WebGL 2 under emscripten: the same header serves both.
#include <GLES3/gl3.h>
