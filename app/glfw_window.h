#pragma once
// The GLFW window both builds open (emscripten's GLFW drives the canvas on the web): an OpenGL ES 3.0
// context (WebGL 2 in browsers), with the mouse forwarded to a PointerFeed in framebuffer pixels and,
// natively, the game's keys forwarded to it too (the web page takes its keys from the document, so
// that it can leave the browser's own keys alone) and focus and iconification reported as the app's
// pause and hiding.
#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <functional>
#include <string>

#include "app/pointer_feed.h"
#include "platform/framework/save_store/app_lifecycle.h"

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

    // Native windows only (a browser page reports its own life): focus lost and regained as Paused and
    // Resumed, iconified and restored as Hidden and Shown. Called from glfwPollEvents; the window
    // drops its callbacks when it closes, so `report` only has to outlive the window.
    void ReportLifecycleTo(std::function<void(AppLifecycle)> report);

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);

    GLFWwindow* window_ = nullptr;
    PointerFeed* pointer_ = nullptr;
    std::function<void(AppLifecycle)> lifecycle_;
};

}  // namespace Kelvane::App
