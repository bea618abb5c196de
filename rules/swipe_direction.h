#pragma once
// The four swipes, named as `dunmoor-tool play` takes them ("left right up down"), and the step each
// gives the tile that moves: a swipe left slides the tile right of the hole one cell to the left, a
// swipe up the tile below the hole one cell up. The game's swipe detector speaks in steps
// (GridCoord::Left() ...); SwipeOf turns one back into its swipe.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

enum class SwipeDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

inline constexpr std::array<SwipeDirection, 4> kSwipeDirections = {SwipeDirection::Left, SwipeDirection::Right,
                                                                   SwipeDirection::Up, SwipeDirection::Down};

constexpr GridCoord StepOf(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left: return GridCoord::Left();
        case SwipeDirection::Right: return GridCoord::Right();
        case SwipeDirection::Up: return GridCoord::Up();
        case SwipeDirection::Down: return GridCoord::Down();
    }
    return {};
}

// The swipe whose step is `step`; none for anything but the four unit steps.
constexpr std::optional<SwipeDirection> SwipeOf(GridCoord step) {
    for (SwipeDirection direction : kSwipeDirections)
        if (StepOf(direction) == step) return direction;
    return std::nullopt;
}

// The swipe that slides the same tile back.
constexpr SwipeDirection Opposite(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left: return SwipeDirection::Right;
        case SwipeDirection::Right: return SwipeDirection::Left;
        case SwipeDirection::Up: return SwipeDirection::Down;
        case SwipeDirection::Down: return SwipeDirection::Up;
    }
    return direction;
}

constexpr std::string_view NameOf(SwipeDirection direction) {
    constexpr std::array<std::string_view, 4> kNames = {"left", "right", "up", "down"};
    return kNames[size_t(direction)];
}

inline std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name) {
    for (SwipeDirection direction : kSwipeDirections)
        if (NameOf(direction) == name) return direction;
    return std::nullopt;
}

// Swipe names separated by spaces ("left up", as the answers file and the saved board in progress
// hold them); none when a word is no swipe's name.
inline std::optional<std::vector<SwipeDirection>> ParseSwipes(std::string_view text) {
    std::vector<SwipeDirection> swipes;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::optional<SwipeDirection> swipe = ParseSwipeDirection(text.substr(at, end - at));
        if (!swipe) return std::nullopt;
        swipes.push_back(*swipe);
        at = end;
    }
    return swipes;
}

// "left down left": the form `dunmoor-tool play` takes its swipes in.
inline std::string MovesText(std::span<const SwipeDirection> moves) {
    std::string text;
    for (SwipeDirection direction : moves) {
        if (!text.empty()) text += ' ';
        text += NameOf(direction);
    }
    return text;
}

}  // namespace Kelvane::Dunmoor
