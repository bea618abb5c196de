#include "ui/ui_level_map.h"

#include <algorithm>

#include "board/game_controller.h"
#include "board/level_results.h"
#include "board/levels_in_use.h"
#include "level/level.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/scroll_area.h"
#include "ui/ui_main_menu.h"

namespace Kelvane::Dunmoor {

namespace {

Color OpenColour() { return Color::FromHex(0xC8743A); }
Color CurrentColour() { return Color::FromHex(0x3A8F5C); }
Color LockedColour() { return Color::FromHex(0x55677A); }

}  // namespace

void LevelMapCell::Clicked() {
    if (map) map->PlayLevel(position);
}

// The buttons live below the page's object and go with it, so their handlers never outlive it.
void UILevelMap::InitialisePage() {
    if (closeButton) closeButton->onClick += Delegate<void()>::Bind<&UILevelMap::CloseButton>(this);
    for (LevelMapCell* cell : cells) {
        cell->map = this;
        if (cell->button) cell->button->onClick += Delegate<void()>::Bind<&LevelMapCell::Clicked>(cell);
    }
}

void UILevelMap::PlayShowAnimation() {
    UICoveringPage::PlayShowAnimation();
    Refresh();
    // The current level in view: the rows scroll so that its row is near the middle.
    if (scroll && !cells.empty()) {
        const int32_t count = int32_t(cells.size());
        const int32_t current = GameController::PositionOf(GetEngine(), GameController::CurrentLevelIndex(GetEngine()));
        scroll->SetVerticalNormalizedPosition(1.0f - float(std::clamp(current, 0, count - 1)) / float(count));
    }
}

void UILevelMap::Refresh() {
    Engine& engine = GetEngine();
    const LevelsInUse& levels = LevelsInUse::Of(engine);
    const int32_t count = levels.instance ? levels.LevelsCount() : 0;
    const int32_t current = GameController::CurrentLevelIndex(engine);
    const int32_t currentPosition = GameController::PositionOf(engine, current);
    SaveStore& saves = SaveStore::Of(engine);
    for (LevelMapCell* cell : cells) {
        const bool exists = cell->position < count;
        cell->GetSceneObject().SetActive(exists);
        if (!exists) continue;
        const bool isCurrent = cell->position == currentPosition;
        const bool open = isCurrent || current >= count || cell->position < current;
        // Locked levels are not read: their records stay out of the file until they are played.
        const LevelResult result =
            open ? ReadLevelResult(saves, cell->position, levels.GetLevel(cell->position).fewestMoves) : LevelResult{};
        if (cell->button) cell->button->interactable = open;
        if (cell->backdrop) cell->backdrop->color = isCurrent ? CurrentColour() : open ? OpenColour() : LockedColour();
        if (cell->lockIcon) cell->lockIcon->GetSceneObject().SetActive(!open);
        for (int32_t i = 0; i < kMaxStars; ++i) {
            Image* star = cell->starImages[i];
            if (!star) continue;
            star->GetSceneObject().SetActive(open);
            star->sprite = i < result.stars ? "star" : "star_empty";
        }
    }
}

void UILevelMap::CloseButton() {
    PageController::HidePage<UILevelMap>(GetEngine());
    PageController::ShowPage<UIMainMenu>(GetEngine());
}

void UILevelMap::PlayLevel(int32_t position) {
    // The flow builds the level behind the main menu, which shows again with it.
    if (!GameController::PlayLevel(GetEngine(), position)) return;
    PageController::HidePage<UILevelMap>(GetEngine());
}

}  // namespace Kelvane::Dunmoor
