/*
 * Flattens a canvas's object tree into a list and finds which element of that list a press lands
 * on. CollectUiElements starts a depth-first walk that hands inherited alpha, input and clip state
 * down to the children, and HitTest later reads the result from its end. The list is a snapshot
 * holding plain pointers to scene objects, so it must be collected again once objects are
 * destroyed, moved or switched.
 */
#include "platform/framework/ui/ui_tree.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/clip_rect.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scroll_area.h"

namespace Kelvane {

namespace {

// What an object takes over from those above it. It is passed by value, so a change made for one
// branch does not leak into its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool receiverOn = false;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    ScreenRect clip;
    int32_t depth = 0;
};

void Walk(SceneObject& object, WalkState state, std::vector<UiElement>& out) {
    // Returning before the children are visited leaves out the whole subtree, as does a disabled
    // canvas below.
    if (!object.ActiveSelf()) return;
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->Enabled()) return;
        const auto* receiver = object.GetComponent<PointerReceiver>();
        // A nested canvas replaces the inherited flag instead of combining with it: without an
        // enabled receiver of its own, its elements take no pointer input even when the outer
        // canvas has one.
        state.receiverOn = receiver && receiver->Enabled();
    }
    for (const auto& c : object.Components()) {
        const auto* group = dynamic_cast<const FadeGroup*>(c.get());
        if (!group || !group->Enabled()) continue;
        // Runs before the element is built, so a group acts on its own object too. Alphas of 0.5
        // and 0.5 on the way down give 0.25.
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    // An object without a rectangle adds no element, but its state still passes to its children.
    if (auto* rect = object.GetComponent<RectTransform>()) {
        UiElement element;
        element.object = &object;
        element.rect = rect;
        element.screenRect = rect->WorldRect();
        element.alpha = state.alpha;
        element.receivesPointer = state.receiverOn && state.blocks;
        element.interactable = state.interactable;
        element.clipped = state.clipped;
        element.clip = state.clip;
        element.depth = state.depth;
        out.push_back(element);
        // What lies beneath a clip rectangle is cut to it (the clip itself is not).
        if (const auto* clip = object.GetComponent<ClipRect>(); clip && clip->Enabled()) {
            // Nested clips intersect: x from 0 to 100 and x from 50 to 200 leave 50 to 100.
            state.clip = state.clipped ? ScreenRect{glm::max(state.clip.min, element.screenRect.min),
                                                    glm::min(state.clip.max, element.screenRect.max)}
                                       : element.screenRect;
            state.clipped = true;
        }
    }
    ++state.depth;
    // Children are visited after their parent was appended, which is what makes the list run from
    // back to front.
    for (Transform* child : object.GetTransform().Children()) Walk(child->Object(), state, out);
}

bool CatchesPresses(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic && graphic->raycastTarget) return true;
        if (dynamic_cast<const PointerTarget*>(c.get())) return true;
    }
    return false;
}

template <class T>
T* NearestEnabledAbove(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* found = dynamic_cast<T*>(c.get()); found && found->Enabled()) return found;
    return nullptr;
}

}  // namespace

void CollectUiElements(const Canvas& root, std::vector<UiElement>& out) {
    SceneObject& object = root.GetSceneObject();
    if (!root.Enabled() || !object.ActiveInHierarchy()) return;
    Walk(object, {}, out);
}

UiHit HitTest(const std::vector<UiElement>& elements, Vec2 screenPoint) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->receivesPointer || !it->Covers(screenPoint) || !CatchesPresses(*it->object)) continue;
        UiHit hit;
        hit.object = it->object;
        // May be null when a graphic catches the press with no handler above it; the hit then
        // still shields what lies behind, with interactable false.
        hit.target = NearestEnabledAbove<PointerTarget>(*it->object);
        hit.scrollArea = NearestEnabledAbove<ScrollArea>(*it->object);
        hit.interactable = it->interactable && hit.target && hit.target->IsInteractable();
        return hit;
    }
    return {};
}

}  // namespace Kelvane
