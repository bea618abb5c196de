#include "app/glfw_window.h"

namespace Kelvane::App {
namespace {

// GLFW's own words for the last failure (emscripten's GLFW has no glfwGetError).
std::string LastGlfwError() {
#ifdef __EMSCRIPTEN__
    return "no WebGL 2 context";
#else
    // glfwGetError clears the error it returns, so the code and its text have to come from a
    // single call.
    const char* description = nullptr;
    const int code = glfwGetError(&description);
    if (code == GLFW_NO_ERROR) return "no reason given";
    return description != nullptr ? description : "error " + std::to_string(code);
#endif
}

}  // namespace

// Also runs after a failed Open: window_ is then null and only glfwTerminate is called, which GLFW
// allows even when glfwInit failed.
GlfwWindow::~GlfwWindow() {
    if (window_ != nullptr) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool GlfwWindow::Open(int width, int height, const char* title, PointerFeed& pointer, std::string& error) {
    if (glfwInit() != GLFW_TRUE) {
        error = "glfwInit failed: " + LastGlfwError();
        return false;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#ifndef __EMSCRIPTEN__
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);  // GLES through EGL, as phones do
#endif
    window_ = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (window_ == nullptr) {
        error = "glfwCreateWindow failed: " + LastGlfwError();
        return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    pointer_ = &pointer;
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, &GlfwWindow::OnMouseButton);
    glfwSetCursorPosCallback(window_, &GlfwWindow::OnCursor);
#ifndef __EMSCRIPTEN__
    glfwSetKeyCallback(window_, &GlfwWindow::OnKey);
#endif
    return true;
}

void GlfwWindow::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window_, &width, &height); }

void GlfwWindow::ReportLifecycleTo(std::function<void(AppLifecycle)> report) {
    lifecycle_ = std::move(report);
#ifndef __EMSCRIPTEN__
    glfwSetWindowFocusCallback(window_, &GlfwWindow::OnFocus);
    glfwSetWindowIconifyCallback(window_, &GlfwWindow::OnIconify);
#endif
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    if (self->lifecycle_) self->lifecycle_(focused == GLFW_TRUE ? AppLifecycle::Resumed : AppLifecycle::Paused);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    if (self->lifecycle_) self->lifecycle_(iconified == GLFW_TRUE ? AppLifecycle::Hidden : AppLifecycle::Shown);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    self->pointer_->MouseButton(action == GLFW_PRESS);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int mods) {
    if (action == GLFW_RELEASE) return;
    // Ctrl-R or Alt-Enter belong to the desktop, not to the game.
    if ((mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER)) != 0) return;
    struct Binding {
        int glfwKey;
        Kelvane::Key key;
    };
    using Kelvane::Key;
    // Letters by their place on the keyboard (GLFW names them as on a US layout): W, A, S, D stay a
    // cross of keys on every layout.
    static constexpr Binding kBindings[] = {
        {GLFW_KEY_LEFT, Key::ArrowLeft},
        {GLFW_KEY_RIGHT, Key::ArrowRight},
        {GLFW_KEY_UP, Key::ArrowUp},
        {GLFW_KEY_DOWN, Key::ArrowDown},
        {GLFW_KEY_W, Key::W},
        {GLFW_KEY_A, Key::A},
        {GLFW_KEY_S, Key::S},
        {GLFW_KEY_D, Key::D},
        {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_R, Key::R},
        {GLFW_KEY_Z, Key::Z},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_H, Key::H},
    };
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    for (const Binding& binding : kBindings) {
        if (binding.glfwKey != key) continue;
        self->pointer_->KeyPressed(binding.key, action == GLFW_REPEAT);
        return;
    }
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    // Cursor positions are in window coordinates; the engine works in framebuffer pixels (they differ on
    // dense screens). On the web the window size is kept equal to the canvas backbuffer, so this is 1.
    int windowWidth = 0, windowHeight = 0, framebufferWidth = 0, framebufferHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    // A window 540 wide with a framebuffer 1080 wide gives sx = 2, so x = 100 becomes 200. A
    // window size of zero falls back to a scale of 1 instead of dividing by zero.
    const double sx = windowWidth > 0 ? double(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(framebufferHeight) / windowHeight : 1.0;
    self->pointer_->MouseMoved(float(x * sx), float(y * sy));
}

}  // namespace Kelvane::App
