/*
 * Follows one press at a time from Press through Move to Release or Cancel. Press records the
 * target and scroll area under the pointer; Move may turn the press into a drag, which drops the
 * target; Release clicks only if the same target is still hit. The recorded targets point back to
 * the router through heldBy_, and SetPressed keeps both sides in step. ProcessInput feeds these
 * methods once per update, after fitting the canvases.
 */
#include "platform/framework/ui/pointer_router.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/pointer_input.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/scroll_area.h"

namespace Kelvane {

// Clears heldBy_ on the held targets, which would otherwise point to a destroyed router.
PointerRouter::~PointerRouter() { SetPressed(nullptr, nullptr); }

void PointerRouter::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void PointerRouter::RemoveCanvas(Canvas& canvas) { std::erase(canvases, &canvas); }

UiHit PointerRouter::HitTest(Vec2 screenPoint) {
    std::vector<Canvas*> order(canvases.begin(), canvases.end());
    std::erase(order, nullptr);
    // Front first: higher sorting order, and among equals the later one.
    std::reverse(order.begin(), order.end());
    // The sort must be stable to keep the reversed order among equals: orders 0, 1, 1 are tested
    // as third, second, first.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (const Canvas* canvas : order) {
        elements_.clear();
        CollectUiElements(*canvas, elements_);
        // The first canvas with a hit ends the search, even if the element hit has no handler.
        if (UiHit hit = Kelvane::HitTest(elements_, screenPoint); hit.object) return hit;
    }
    return {};
}

PointerTarget* PointerRouter::TargetAt(Vec2 screenPoint) {
    const UiHit hit = HitTest(screenPoint);
    return hit.interactable ? hit.target : nullptr;
}

void PointerRouter::SetPressed(PointerTarget* target, ScrollArea* scrollArea) {
    // A target since taken by another router keeps its heldBy_.
    for (PointerTarget* old : {pressedTarget_, static_cast<PointerTarget*>(pressedScroll_)})
        if (old && old->heldBy_ == this) old->heldBy_ = nullptr;
    pressedTarget_ = target;
    pressedScroll_ = scrollArea;
    for (PointerTarget* held : {pressedTarget_, static_cast<PointerTarget*>(pressedScroll_)})
        if (held) held->heldBy_ = this;
}

void PointerRouter::Forget(const PointerTarget* target) {
    if (pressedTarget_ == target) pressedTarget_ = nullptr;
    if (static_cast<const PointerTarget*>(pressedScroll_) == target) pressedScroll_ = nullptr;
}

void PointerRouter::Press(Vec2 screenPoint) {
    if (pressing_) Cancel();
    const UiHit hit = HitTest(screenPoint);
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = screenPoint;
    // The scroll area is kept even when the target does not respond, so a drag can start on a
    // disabled button.
    SetPressed(hit.interactable ? hit.target : nullptr, hit.object ? hit.scrollArea : nullptr);
    if (pressedTarget_) pressedTarget_->OnPointerDown();
}

void PointerRouter::Move(Vec2 screenPoint) {
    if (!pressing_) return;
    // The distance is measured from the press, and must exceed the threshold: with 20, a move of
    // exactly 20 pixels is not yet a drag.
    if (!dragging_ && pressedScroll_ && pressedScroll_->IsActiveAndEnabled() &&
        glm::length(screenPoint - pressPosition_) > dragThreshold) {
        dragging_ = true;
        // The first drag step covers the whole distance from the press. Pressed at 100, moved to
        // 115 and then 125, the area scrolls by 25, not 10.
        lastPosition_ = pressPosition_;
        if (PointerTarget* target = pressedTarget_) {
            // With the target dropped, the later Release has nothing to click.
            SetPressed(nullptr, pressedScroll_);
            target->OnPointerUp();
        }
    }
    if (dragging_ && pressedScroll_ && pressedScroll_->IsActiveAndEnabled())
        pressedScroll_->DragBy(screenPoint - lastPosition_);
    lastPosition_ = screenPoint;
}

void PointerRouter::Release(Vec2 screenPoint) {
    if (!pressing_) return;
    // The last stretch counts too, so a long jump on release becomes a drag and not a click.
    Move(screenPoint);
    PointerTarget* target = pressedTarget_;
    pressing_ = false;
    dragging_ = false;
    // The press is closed before the handlers run, so one that calls Cancel or starts a new press
    // finds no old state.
    SetPressed(nullptr, nullptr);
    clickHandled_ = false;
    if (!target) return;
    target->OnPointerUp();
    // Tested again after OnPointerUp, since the pointer may have left the target or the handler
    // may have changed the interface.
    const UiHit hit = HitTest(screenPoint);
    if (hit.target == target && hit.interactable) {
        clickHandled_ = true;
        target->OnPointerClick();
    }
}

void PointerRouter::Cancel() {
    if (!pressing_) return;
    PointerTarget* target = pressedTarget_;
    pressing_ = false;
    dragging_ = false;
    SetPressed(nullptr, nullptr);
    if (target) target->OnPointerUp();
}

bool PointerRouter::ClickAt(Vec2 screenPoint) {
    Press(screenPoint);
    Release(screenPoint);
    // Reads the result and resets it.
    return std::exchange(clickHandled_, false);
}

void PointerRouter::FitCanvases(Vec2 screenSize) {
    for (Canvas* canvas : canvases)
        if (canvas) canvas->FitToScreen(screenSize);
}

void PointerRouter::ProcessInput(const PointerInput& input) {
    // Done before the input is read, so hit tests use the current screen size.
    FitCanvases({input.ScreenWidth(), input.ScreenHeight()});
    if (input.TouchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began: Press(touch.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(touch.position); break;
            case TouchPhase::Ended: Release(touch.position); break;
            case TouchPhase::Cancelled: Cancel(); break;
        }
        // While there is a touch, the mouse is not read.
        return;
    }
    const Vec2 mouse = input.MousePosition();
    // Both checks run, so a press and release within one frame still make a click.
    if (input.GetMouseButtonDown(0)) Press(mouse);
    if (input.GetMouseButtonUp(0)) Release(mouse);
    else if (input.GetMouseButton(0)) Move(mouse);
}

void PointerRouter::Update() { ProcessInput(GetEngine().Input()); }

}  // namespace Kelvane
