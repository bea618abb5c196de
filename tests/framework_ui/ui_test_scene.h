#pragma once
// A root canvas at 1080 × 1920 on a screen of the same size (one layout unit per pixel),
// a pointer router that serves it, and helpers to place elements on it.
#include <string>

#include "platform/engine/engine.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/pointer_router.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane::Testing {

struct UiScene {
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;

    Engine engine;
    SceneObject& root = MakeRoot();
    Canvas& canvas = *root.GetComponent<Canvas>();
    PointerRouter& router = MakeRouter();

    UiScene() {
        canvas.FitToScreen({kWidth, kHeight});
        Feed({});
    }

    // A centred element of `size` at `position` (from the parent's centre).
    RectTransform& Element(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
        SceneObject& object = engine.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.Place(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size);
        return rect;
    }
    Button& MakeButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size = {200.0f, 100.0f}) {
        RectTransform& rect = Element(parent, std::move(name), position, size);
        rect.GetSceneObject().AddComponent<Image>();
        return rect.GetSceneObject().AddComponent<Button>();
    }
    // Screen point of a layout position measured from the canvas centre.
    static Vec2 Screen(Vec2 fromCentre) { return Vec2(kWidth, kHeight) * 0.5f + fromCentre; }

    void Feed(PointerFrame frame) {
        frame.screenSize = {kWidth, kHeight};
        engine.Input().Feed(frame);
    }
    void Step(float dt = 0.02f) { engine.Step(dt); }
    void Seconds(float seconds, float dt = 0.02f) {
        for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) engine.Step(dt);
    }

private:
    SceneObject& MakeRoot() {
        SceneObject& object = engine.CreateObject("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
        object.AddComponent<PointerReceiver>();
        return object;
    }
    PointerRouter& MakeRouter() {
        auto& r = engine.CreateObject("EventRouter").AddComponent<PointerRouter>();
        r.AddCanvas(canvas);
        return r;
    }
};

}  // namespace Kelvane::Testing
