/*
 * Turns a sprite name into the shape the interface shader draws for it, trying exact names first,
 * then a prefix, then a default.
 */
#include "app/render/ui_shapes.h"

namespace Kelvane::App {

UiShape ShapeOfSprite(std::string_view sprite) {
    struct Named {
        std::string_view sprite;
        UiShape shape;
    };
    // store_cell and store_badge are listed although they are plain rectangles: an exact match is
    // tried before the prefix, and without these rows both would come out as thumbnails. The views
    // point at string literals, so the table needs no allocation.
    static constexpr Named kNamed[] = {
        {"coin", UiShape::Coin},
        {"store", UiShape::Store},
        {"sound_on", UiShape::SoundOn},
        {"sound_off", UiShape::SoundOff},
        {"vibration_on", UiShape::VibrationOn},
        {"vibration_off", UiShape::VibrationOff},
        {"lock", UiShape::Lock},
        {"video", UiShape::Video},
        {"close", UiShape::Close},
        {"play", UiShape::Play},
        {"star", UiShape::Star},
        {"star_empty", UiShape::StarEmpty},
        {"selection_outline", UiShape::Outline},
        {"fade_bottom", UiShape::FadeBottom},
        {"store_cell", UiShape::Rectangle},
        {"store_badge", UiShape::Rectangle},
    };
    // The comparison is of the whole name and case-sensitive, and the first matching row wins.
    for (const Named& named : kNamed)
        if (named.sprite == sprite) return named.shape;
    // Reached only by names not in the table: "store_x" becomes a thumbnail, while "store", which
    // lacks the underscore, has already matched its icon above.
    if (sprite.starts_with("store_")) return UiShape::Thumbnail;
    // An empty name ends here too, since it matches no row and lacks the prefix.
    return UiShape::Rectangle;
}

}  // namespace Kelvane::App
