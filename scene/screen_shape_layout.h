#pragma once
// Places chosen elements of the interface by the screen's shape. The pages are laid out for a
// portrait screen; on a landscape one (wider than tall) the board, framed to fill the height,
// takes the middle of the screen, so the controls that portrait puts in a row under it move to
// the bottom corners beside it, and the menu's hints shrink to leave the board in view. It
// follows the root canvas: every time the canvas takes a new screen size (a window resized, a
// phone turned), each element takes the placement of the new shape, and the game page's hints
// stand again.
//
// It lives on the root canvas's object, and the elements it places live below it, so neither
// outlives the other.
//
//   auto& shape = root.AddComponent<ScreenShapeLayout>();
//   shape.Add(storeRect, ScreenShapeLayout::Placement::Of(storeRect), landscapeStore);
//   build.InLandscape(storeRect, landscapeStore);  // the same, through the pages' builder
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Canvas;
class RectTransform;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UIGame;

class ScreenShapeLayout : public Component {
public:
    // A rectangle's anchors, pivot, position and size delta, as RectTransform::Place takes them.
    struct Placement {
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 pivot{0.5f};
        Vec2 position{0.0f};
        Vec2 sizeDelta{100.0f};

        // Where `rect` stands now.
        static Placement Of(const RectTransform& rect);
        // A rectangle of a fixed size at one anchor.
        static Placement At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
            return {anchor, anchor, pivot, position, size};
        }
    };

    // Set in the scene: the root canvas followed, and the page whose hints stand by its shape.
    Canvas* canvas = nullptr;
    UIGame* game = nullptr;

    void Add(RectTransform& rect, Placement portrait, Placement landscape);
    // Stands as it is now on a portrait screen, at `landscape` on a landscape one.
    void AddLandscape(RectTransform& rect, Placement landscape);
    bool IsLandscape() const { return landscape_; }
    // Places everything for the canvas's screen as it is now.
    void Arrange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        RectTransform* rect = nullptr;
        Placement portrait;
        Placement landscape;
    };
    std::vector<Entry> entries_;
    bool landscape_ = false;
};

}  // namespace Kelvane::Dunmoor
