#pragma once
// The GLFW window both builds open (emscripten's GLFW drives the canvas on the web): an OpenGL ES 3.0
// context (WebGL 2 in browsers), with the mouse forwarded to a PointerFeed in framebuffer pixels.
#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <string>

#include "app/pointer_feed.h"

namespace Kelvane::App {

class GlfwWindow {
public:
    GlfwWindow() = default;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;
    ~GlfwWindow();

    // glfwInit, the context hints and the window; false with GLFW's own reason in error.
    bool Open(int width, int height, const char* title, PointerFeed& pointer, std::string& error);
    GLFWwindow* Handle() const { return window_; }
    void FramebufferSize(int& width, int& height) const;

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);

    GLFWwindow* window_ = nullptr;
    PointerFeed* pointer_ = nullptr;
};

}  // namespace Kelvane::App
