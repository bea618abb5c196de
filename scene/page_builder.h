#pragma once
// The little kit the interface's layouts are built with (scene/game_pages.cpp and
// scene/store_page.cpp): elements placed by anchors in the 1080 x 1920 reference, backdrops,
// labels, buttons with captions, and pages with their own canvas and pointer receiver.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane::Dunmoor {

// Layout units of the 1080-wide reference. The canvas blends fitting the width and the height
// half and half: a 9:16 phone sees the reference as it is, a 3:4 tablet a wider and shorter
// one (about 1250 x 1660), a 19.5:9 phone a narrower and taller one (about 980 x 2120). So
// everything stands within 980 units of width and 1080 of height, anchored to the edges.
inline constexpr Vec2 kReference{1080.0f, 1920.0f};
inline constexpr float kMatchWidthOrHeight = 0.5f;
// 48 dp on a 360 dp wide phone.
inline constexpr float kTouch = 144.0f;
inline constexpr float kMargin = 40.0f;
// The strip along the bottom edge that a banner ad takes (a phone banner is 50 dp tall): nothing
// a player must see or touch lies in it.
inline constexpr float kBannerHeight = 150.0f;

inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};

struct Palette {
    Color panel = Color::FromHex(0x2E1F16, 0.82f);
    Color button = Color::FromHex(0xC8743A);
    Color devButton = Color::FromHex(0x55677A);
    Color text = Color::FromHex(0xFFF6E6);
    Color gold = Color::FromHex(0xFFD35A);
    Color loading = Color::FromHex(0x2A1C14);
};

class PagesBuilder {
public:
    explicit PagesBuilder(Engine& engine) : engine_(engine) {}

    Engine& GetEngine() const { return engine_; }

    RectTransform& Element(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
        return Element(parent, std::move(name), anchor, anchor, anchor, position, size);
    }
    RectTransform& Element(SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                           Vec2 position, Vec2 size) {
        SceneObject& object = engine_.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.Place(anchorMin, anchorMax, pivot, position, size);
        return rect;
    }
    // Covers its parent.
    RectTransform& Stretched(SceneObject& parent, std::string name) {
        return Element(parent, std::move(name), Vec2(0.0f), Vec2(1.0f), kCentre, Vec2(0.0f), Vec2(0.0f));
    }

    Image& Backdrop(RectTransform& rect, Color color) {
        auto& image = rect.GetSceneObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // A picture by sprite name that lets presses through to the widget it sits on.
    Image& Icon(RectTransform& rect, std::string sprite, Color color = {}) {
        Image& image = Backdrop(rect, color);
        image.sprite = std::move(sprite);
        image.raycastTarget = false;
        return image;
    }

    TextLabel& Text(RectTransform& rect, std::string text, int32_t fontSize, Color color) {
        auto& label = rect.GetSceneObject().AddComponent<TextLabel>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.color = color;
        return label;
    }
    // A label covering its parent, which is how the game state reads a widget's caption.
    TextLabel& Caption(SceneObject& parent, std::string text, int32_t fontSize, Color color) {
        return Text(Stretched(parent, "Label"), std::move(text), fontSize, color);
    }

    Button& MakeButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string caption, Color color, int32_t fontSize = 48) {
        RectTransform& rect = Element(parent, std::move(name), anchor, position, size);
        Backdrop(rect, color);
        auto& button = rect.GetSceneObject().AddComponent<Button>();
        Caption(rect.GetSceneObject(), std::move(caption), fontSize, palette.text);
        return button;
    }

    // A page: its own canvas and pointer receiver, which the page controller switches.
    template <class Page>
    Page& MakePage(SceneObject& controller, std::string name) {
        SceneObject& object = Stretched(controller, std::move(name)).GetSceneObject();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.referenceResolution = kReference;
        auto& receiver = object.AddComponent<PointerReceiver>();
        auto& page = object.AddComponent<Page>();
        page.canvas = &canvas;
        page.pointerReceiver = &receiver;
        return page;
    }

    const Palette palette;

private:
    Engine& engine_;
};

}  // namespace Kelvane::Dunmoor
