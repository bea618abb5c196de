#pragma once
// The interface shader's GLSL ES 3.00 source: one program draws every interface quad, the shape
// chosen per quad (UiShape), so that a page is a handful of draw calls.
namespace Kelvane::App {

extern const char* const kUiVertexSource;
extern const char* const kUiFragmentSource;

}  // namespace Kelvane::App
