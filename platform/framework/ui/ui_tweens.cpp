/*
 * Builds tweens from a getter and a setter on a component, and passes each handle through Bind.
 * The lambdas hold a plain pointer to the component, so the link to its object is what keeps a
 * tween from writing to it after that object is destroyed.
 */
#include "platform/framework/ui/ui_tweens.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

namespace {
TweenHandle Bind(TweenHandle handle, Component& component) {
    return handle.SetTarget(&component).LinkTo(component.GetSceneObject());
}
}  // namespace

TweenHandle MoveLayoutPosition(TweenService& tweens, RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return Bind(tweens.To([r] { return r->AnchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, to, duration),
                rect);
}

TweenHandle Fade(TweenService& tweens, Graphic& graphic, float toAlpha, float duration) {
    Graphic* g = &graphic;
    // The setter stores the whole colour, not the alpha alone, so a TintTo running on the same
    // graphic writes to the same field.
    return Bind(tweens.Fade([g] { return g->color; }, [g](Color c) { g->color = c; }, toAlpha, duration), graphic);
}

TweenHandle Fade(TweenService& tweens, FadeGroup& group, float toAlpha, float duration) {
    FadeGroup* f = &group;
    return Bind(tweens.Fade([f] { return f->alpha; }, [f](float a) { f->alpha = a; }, toAlpha, duration), group);
}

TweenHandle TintTo(TweenService& tweens, Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Bind(tweens.To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration), graphic);
}

}  // namespace Kelvane
