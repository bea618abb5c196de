#include "scene/key_shortcuts.h"

#include <array>
#include <vector>

#include "board/swipe.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/pointer_target.h"
#include "scene/game_state.h"
#include "scene/test_ad_screen.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr std::array<std::string_view, 1> kTapToPlay{"tapToPlay"};
// A full-screen ad lies over everything, so its close goes first; while it shows, nothing beneath
// is listed anyway.
constexpr std::array<std::string_view, 3> kClose{TestAdScreen::kCloseButtonName, "closeButton", "levelMapCloseButton"};
constexpr std::array<std::string_view, 1> kReload{"reloadButton"};
constexpr std::array<std::string_view, 1> kHint{"hintButton"};
constexpr std::array<std::string_view, 1> kUndo{"undoButton"};

struct KeyRow {
    Key key;
    std::span<const std::string_view> buttons;
};

// Every key of keys.h that is not a swipe, in the order a frame with several pressed takes them.
constexpr KeyRow kRows[] = {
    {Key::Escape, kClose}, {Key::Enter, kTapToPlay}, {Key::R, kReload},
    {Key::Z, kUndo},       {Key::Backspace, kUndo},  {Key::H, kHint},
};

// Presses it as a tap does: down, up and a click, each handler taking what it answers to.
void Press(PointerTarget& target) {
    target.OnPointerDown();
    target.OnPointerUp();
    target.OnPointerClick();
}

}  // namespace

std::span<const std::string_view> KeyShortcuts::ButtonsOf(Key key) {
    for (const KeyRow& row : kRows)
        if (row.key == key) return row.buttons;
    return {};
}

bool KeyShortcuts::Handles(Key key) { return SwipeDirectionOfKey(key).has_value() || !ButtonsOf(key).empty(); }

void KeyShortcuts::Update() {
    Engine& engine = GetEngine();
    const PointerInput& input = engine.Input();
    for (const KeyRow& row : kRows) {
        if (row.buttons.empty() || !input.GetKeyDown(row.key)) continue;
        // Looked up again for each key: a press may have opened, closed or destroyed pages.
        const std::vector<ShownButton> shown = ShownButtons(engine);
        PointerTarget* target = nullptr;
        for (const std::string_view name : row.buttons) {
            for (const ShownButton& button : shown) {
                if (button.target->GetSceneObject().Name() != name) continue;
                target = button.target;
                break;
            }
            if (target) break;
        }
        if (target) Press(*target);
    }
}

}  // namespace Kelvane::Dunmoor
