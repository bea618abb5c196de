#pragma once
// The level map: every level of the play order as a button with its number and the stars of its
// best result, in a scrolling grid, opened from the main menu. Levels up to the current one are
// open (the current one marked); a tap on one plays it, as a replay when it lies before the
// current level. Levels after the current one are locked. The close button returns to the menu.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "ui/ui_covering_page.h"

namespace Kelvane {
class Button;
class Image;
class ScrollArea;
class SceneObject;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UILevelMap;

// One level's button on the map. Set in the scene; it lives below the map's object.
class LevelMapCell : public Component {
public:
    int32_t position = 0;  // zero-based in the play order
    UILevelMap* map = nullptr;
    Button* button = nullptr;
    Image* backdrop = nullptr;
    Image* lockIcon = nullptr;
    Image* starImages[3] = {};

    void Clicked();
};

class UILevelMap : public UICoveringPage {
public:
    // Set in the scene.
    Button* closeButton = nullptr;
    ScrollArea* scroll = nullptr;
    std::vector<LevelMapCell*> cells;

    void PlayShowAnimation() override;

    // Reads the levels' results and the current level into the cells.
    void Refresh();
    void CloseButton();
    void PlayLevel(int32_t position);

protected:
    void InitialisePage() override;
};

}  // namespace Kelvane::Dunmoor
