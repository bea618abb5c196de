#pragma once
// The pointer router: turns each frame's pointer snapshot into presses, clicks and drags on
// the interface. A press goes to the topmost element under the pointer that catches presses
// (front root canvas first); its handler hears the press when it responds, and hears the
// click when the press also ends over it. A press that moves farther than `dragThreshold`
// inside an enabled scroll area scrolls it instead of clicking.
//
// The first touch counts when there is one, otherwise the primary mouse button. Tests and
// tools press by position (ClickAt) or click buttons directly (Button::Click).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/ui/ui_tree.h"

namespace Kelvane {

class Canvas;
class PointerInput;
class PointerTarget;
class ScrollArea;

class PointerRouter : public Component {
public:
    PointerRouter() = default;
    ~PointerRouter() override;

    // The root canvases that take input; set in the scene.
    std::vector<Canvas*> canvases;
    // Screen pixels a press must travel before it becomes a scroll drag.
    float dragThreshold = 20.0f;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // What a press at this screen point would meet.
    UiHit HitTest(Vec2 screenPoint);
    // The handler a press here would go to, if it would respond; otherwise nullptr.
    PointerTarget* TargetAt(Vec2 screenPoint);

    void Press(Vec2 screenPoint);
    void Move(Vec2 screenPoint);
    void Release(Vec2 screenPoint);
    void Cancel();
    // A press and release at one point; returns whether a handler got the click.
    bool ClickAt(Vec2 screenPoint);
    bool IsPressing() const { return pressing_; }

    // Reads one frame's snapshot (called by Update with the engine's input).
    void ProcessInput(const PointerInput& input);

protected:
    void Update() override;
    void OnDisable() override { Cancel(); }

private:
    friend class PointerTarget;

    void FitCanvases(Vec2 screenSize);
    void Forget(const PointerTarget* target);
    void SetPressed(PointerTarget* target, ScrollArea* scrollArea);

    std::vector<UiElement> elements_;  // reused between hit tests
    bool pressing_ = false;
    bool dragging_ = false;
    bool clickHandled_ = false;
    PointerTarget* pressedTarget_ = nullptr;
    ScrollArea* pressedScroll_ = nullptr;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
};

}  // namespace Kelvane
