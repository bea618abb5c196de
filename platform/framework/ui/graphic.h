#pragma once
// Drawn interface elements. Each sits on an object with a RectTransform and fills its
// rectangle; the app layer draws them in tree order (later on top), with the alpha of their
// fade groups. A graphic that is a pointer target catches presses over its rectangle: they go
// to the nearest pointer handler on its object or above it, or stop there when there is none.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render_target.h"

namespace Kelvane {

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

// A sprite (by name; empty: a plain rectangle of the colour) tinted by the colour.
class Image : public Graphic {
public:
    std::string sprite;
};

// A texture drawn as it is, such as the render target of a preview camera.
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTarget> texture;
};

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// A text label. Labels let presses through by default: they usually sit on the buttons
// that should get them.
class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    int32_t fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    // Drawn from distance-field glyphs, which stay crisp at any scale: for labels that grow, shrink or
    // pulse. Others are drawn from glyphs baked at their size, the sharpest at small sizes.
    bool distanceField = false;
    // A solid edge round every letter, in this colour (none while transparent): a label over the scene
    // reads against it on any ground.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kelvane
