/*
 * Builds the game's interface in one pass, as a tree of scene objects under one canvas, and
 * returns pointers to the components the rest of the scene works with. Each helper creates its
 * elements through one shared PagesBuilder, adds the components and wires their fields by pointer;
 * the components belong to their scene objects. Siblings are drawn in the order they are created,
 * so the order of the calls decides what covers what. Placements are written for portrait, and
 * elements that must move on a landscape screen get a second placement. Texts such as "Moves 0"
 * are only starting values.
 */
#include "scene/game_pages.h"

#include <string>
#include <utility>

#include "actors/sound_roles.h"
#include "board/tap_to_play_button.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/loading/loading_screen.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/clip_rect.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/floating_message.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/pointer_router.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scalable_object.h"
#include "platform/framework/ui/scroll_area.h"
#include "scene/page_builder.h"
#include "scene/screen_shape_layout.h"
#include "scene/store_page.h"
#include "ui/game_flow_pages.h"
#include "ui/ui_complete.h"
#include "ui/ui_game.h"
#include "ui/ui_level_map.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {

namespace {

// The board fills the middle of the screen, from its lead-out track above to the cart on the
// lead-in track below; the words of the menu and the hints sit above it, under the level label,
// and the buttons below it, above the banner strip.
constexpr float kTapToPlayTop = 210.0f;
constexpr float kTapToPlayHeight = 170.0f;
// 210 + 170 + 20 = 400, so the hints start 20 below the "Tap to play" label and follow it when its
// top or height changes.
constexpr float kHintTop = kTapToPlayTop + kTapToPlayHeight + 20.0f;
// Both hint panels are built at the same spot, so the page is given this gap for spacing them.
constexpr float kHintGap = 12.0f;
// In play the hints stand small where "Tap to play" stood, under the level number and what
// shows beside it, above the board.
constexpr float kPlayHintTop = 300.0f;
// At this scale a hint panel of 900 x 150 covers 630 x 105.
constexpr float kPlayHintScale = 0.7f;
// The panel's buttons are kTouch high and centred in it, which leaves 10 above and 10 below them.
constexpr float kDevPanelHeight = kTouch + 20.0f;
constexpr float kDevPanelBottom = kBannerHeight + 20.0f;
// Counted up from the bottom edge: the banner strip, 20, the developer panel, 20, then this row.
// The panel's height is included even when developer mode is off, so the row stands in the same
// place either way.
constexpr float kStoreButtonBottom = kDevPanelBottom + kDevPanelHeight + 20.0f;
// The play buttons of the bottom corners stand clear of the banner strip.
constexpr Vec2 kBottomRight{1.0f, 0.0f};
// The hint and undo buttons share this height, so the two corners stay level.
constexpr float kPlayButtonBottom = kBannerHeight + kMargin;
// The level map's button stands left of the store button, the two a row centred below the board.
constexpr Vec2 kLevelMapButtonSize{260.0f, kTouch};
constexpr Vec2 kStoreButtonSize{360.0f, kTouch};
constexpr float kMenuRowGap = 20.0f;
// The x positions are those of the buttons' centres, measured from the middle of the screen. The
// row is 260 + 20 + 360 = 640 wide, so this is (260 - 640) / 2 = -190 and the button spans -320 to
// -60.
constexpr float kLevelMapButtonX =
    (kLevelMapButtonSize.x - (kLevelMapButtonSize.x + kMenuRowGap + kStoreButtonSize.x)) * 0.5f;
// Half of each width plus the gap from the other centre: -190 + 310 + 20 = 140. The store button
// spans -40 to 320, which leaves the gap of 20 and ends the row as far right as it begins left.
constexpr float kStoreButtonX = kLevelMapButtonX + (kLevelMapButtonSize.x + kStoreButtonSize.x) * 0.5f + kMenuRowGap;
// The map's grid: five levels a row, each a number over its three stars.
constexpr int32_t kMapColumns = 5;
// Three stars of 50 side by side take 150 of the 168, so a cell narrower than 150 would push them
// out of its sides.
constexpr Vec2 kMapCell{168.0f, 196.0f};
constexpr float kMapGap = 18.0f;
// The title above the map is 130 high and starts 200 below the top edge, so it ends exactly here.
// Moving or enlarging the title means changing this too.
constexpr float kMapTop = 330.0f;
// The close button starts 30 above the banner strip and is kTouch high, so the list ends 30 above
// the button.
constexpr float kMapBottom = kBannerHeight + kTouch + 60.0f;

// Makes one hint: a backdrop with a sentence on it. It is returned inactive, and every call uses
// the same position, so whoever shows several at once has to move them apart.
SceneObject& HintPanel(PagesBuilder& build, SceneObject& page, std::string name, std::string sentence) {
    RectTransform& rect = build.Element(page, std::move(name), kTop, kTop, kTop, {0.0f, -kHintTop}, {900.0f, 150.0f});
    build.Backdrop(rect, build.palette.panel);
    build.Caption(rect.GetSceneObject(), std::move(sentence), 50, build.palette.text);
    rect.GetSceneObject().SetActive(false);
    return rect.GetSceneObject();
}

// Builds the page shown during play and stores each control in the page's own fields. The controls
// are switched off at the end but stay wired, so the page can show them later without looking them
// up.
UIGame& BuildGamePage(PagesBuilder& build, SceneObject& controller) {
    auto& page = build.MakePage<UIGame>(controller, "UIGame");
    SceneObject& root = page.GetSceneObject();
    const Vec2 size{200.0f, kTouch};
    page.reloadButton =
        &build.MakeButton(root, "reloadButton", kTopLeft, {kMargin, -kMargin}, size, "Reload", build.palette.button);
    page.skipButton =
        &build.MakeButton(root, "skipButton", kTopRight, {-kMargin, -kMargin}, size, "Skip", build.palette.button);
    page.hintButton = &build.MakeButton(root, "hintButton", kBottomRight, {-kMargin, kPlayButtonBottom}, size, "Hint",
                                        build.palette.button);
    // Low on the left, where a thumb rests, above the banner strip.
    page.undoButton = &build.MakeButton(root, "undoButton", kBottomLeft, {kMargin, kPlayButtonBottom}, size, "Undo",
                                        build.palette.button);
    // Under the level label.
    page.movesText = &build.Text(build.Element(root, "movesText", kTop, kTop, kTop, {0.0f, -205.0f}, {400.0f, 70.0f}),
                                 "Moves 0", 56, build.palette.text);
    // Beside the board on a landscape screen, under the reload button, where the top of the board
    // would lie under it in the middle.
    build.InLandscape(
        *page.movesText->GetSceneObject().GetComponent<RectTransform>(),
        ScreenShapeLayout::Placement::At(kTopLeft, kTopLeft, {kMargin, -(kMargin + kTouch + 24.0f)}, {240.0f, 70.0f}));
    // Play starts with the player's first touch, which shows them.
    page.reloadButton->GetSceneObject().SetActive(false);
    page.skipButton->GetSceneObject().SetActive(false);
    page.hintButton->GetSceneObject().SetActive(false);
    page.undoButton->GetSceneObject().SetActive(false);
    page.movesText->GetSceneObject().SetActive(false);
    page.goldTutorialPanel = &HintPanel(build, root, "goldTutorialPanel", "Collect every gold bar");
    page.minesTutorialPanel = &HintPanel(build, root, "minesTutorialPanel", "Enter one mine, exit the other");
    // The page gets two tops for the same panels: 400 while the menu is up, below "Tap to play",
    // and 300 in play, where they are also scaled down.
    page.menuTutorialsTop = kHintTop;
    page.playTutorialsTop = kPlayHintTop;
    page.tutorialsGap = kHintGap;
    page.playTutorialsScale = kPlayHintScale;
    return page;
}

// Fills an existing element with an icon on the left and a right-aligned amount. The layout is
// worked out from the element's size delta, so the element needs a fixed height: one stretched
// vertically would give the wrong number here. The backdrop behind the counter is the caller's
// job.
CurrencyPanel& BuildCoinCounter(PagesBuilder& build, RectTransform& rect, int32_t fontSize) {
    SceneObject& object = rect.GetSceneObject();
    auto& panel = object.AddComponent<CurrencyPanel>();
    const float height = rect.SizeDelta().y;
    RectTransform& icon =
        build.Element(object, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, Vec2(height - 24.0f));
    panel.icon = &build.Backdrop(icon, Color{});
    // Stretched over the counter with its right edge held 16 inside. In a counter 240 x 120 the
    // amount is 240 - 136 = 104 wide and runs from 120 to 224, while the icon, 96 square, ends at
    // 112. The gap of 8 stays the same for any size of counter.
    RectTransform& amount = build.Element(object, "Amount", {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {-16.0f, 0.0f},
                                          {-(height + 16.0f), 0.0f});
    panel.text = &build.Text(amount, "0", fontSize, build.palette.gold);
    panel.text->alignment = TextAlignment::Right;
    panel.text->distanceField = true;  // the counter pulses as coins land in it
    return panel;
}

// Builds the menu and returns the tap surface through `tap`, since it is not one of the page's
// fields set here. The developer panel is built in both modes and only its active state differs.
UIMainMenu& BuildMainMenu(PagesBuilder& build, SceneObject& controller, bool developerMode, TapToPlayButton*& tap) {
    auto& page = build.MakePage<UIMainMenu>(controller, "UIMainMenu");
    SceneObject& root = page.GetSceneObject();

    // First, so that every button of the menu lies in front of it.
    RectTransform& surface = build.Stretched(root, "tapToPlay");
    // The surface covers the whole page, so its order matters: created after the buttons, it would
    // lie over them and take their presses.
    tap = &surface.GetSceneObject().AddComponent<TapToPlayButton>();
    RectTransform& hint = build.Element(surface.GetSceneObject(), "Label", kTop, kTop, kTop, {0.0f, -kTapToPlayTop},
                                        {kUnderTopRowLabelWidth, kTapToPlayHeight});
    build.Text(hint, "Tap to play", 104, build.palette.text);

    RectTransform& coins =
        build.Element(root, "coinsPanel", kTopRight, kTopRight, kTopRight, {-kMargin, -kMargin}, {240.0f, 120.0f});
    build.Backdrop(coins, build.palette.panel);
    page.coinsPanel = &BuildCoinCounter(build, coins, 56);

    // Above the tap-to-play hint and the developer panel: the store page is built with it.
    RectTransform& storeRect =
        build.Element(root, "storeButton", kBottom, {kStoreButtonX, kStoreButtonBottom}, kStoreButtonSize);
    build.Backdrop(storeRect, build.palette.button);
    // Put together by hand instead of with MakeButton, because this button carries an icon beside
    // its label.
    Button& store = storeRect.GetSceneObject().AddComponent<Button>();
    // Stretched over the button but 140 narrower, with the right edge 24 inside: 220 wide on a
    // button of 360, which keeps the words to the right of the icon.
    RectTransform& storeLabel = build.Element(store.GetSceneObject(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f},
                                              {-24.0f, 0.0f}, {-140.0f, 0.0f});
    build.Text(storeLabel, "Store", 56, build.palette.text);
    RectTransform& storeIcon = build.Element(store.GetSceneObject(), "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                             {28.0f, 0.0f}, {96.0f, 96.0f});
    build.Icon(storeIcon, "store");
    page.storeButton = &store;
    // Beside the board on a landscape screen, in the bottom corner, above the banner strip.
    build.InLandscape(storeRect, ScreenShapeLayout::Placement::At(kBottomRight, kBottomRight, {-kMargin, kBannerHeight},
                                                                  storeRect.SizeDelta()));

    // Uses the store button's bottom offset, so the two form one row; their x offsets are worked
    // out together at the top.
    page.levelMapButton = &build.MakeButton(root, "levelMapButton", kBottom, {kLevelMapButtonX, kStoreButtonBottom},
                                            kLevelMapButtonSize, "Levels", build.palette.button, 56);
    // In landscape it stands above the store button, in the corner beside the board.
    build.InLandscape(*page.levelMapButton->GetSceneObject().GetComponent<RectTransform>(),
                      ScreenShapeLayout::Placement::At(
                          kBottomRight, kBottomRight, {-kMargin, kBannerHeight + kTouch + 20.0f}, kLevelMapButtonSize));

    RectTransform& dev =
        build.Element(root, "devPanel", kBottom, kBottom, kBottom, {0.0f, kDevPanelBottom}, {900.0f, kDevPanelHeight});
    build.Backdrop(dev, build.palette.panel);
    SceneObject& devRoot = dev.GetSceneObject();
    const Vec2 size{200.0f, kTouch};
    const Color color = build.palette.devButton;
    // Four buttons of 200 at steps of 220 leave gaps of 20. They run from -430 to 430, which
    // leaves 20 at each end of the 900 panel.
    page.resetButton = &build.MakeButton(devRoot, "resetButton", kCentre, {-330.0f, 0.0f}, size, "Reset", color);
    page.prevButton = &build.MakeButton(devRoot, "prevButton", kCentre, {-110.0f, 0.0f}, size, "Prev", color);
    page.nextButton = &build.MakeButton(devRoot, "nextButton", kCentre, {110.0f, 0.0f}, size, "Next", color);
    page.hideButton = &build.MakeButton(devRoot, "hideButton", kCentre, {330.0f, 0.0f}, size, "Hide", color);
    page.devPanel = &devRoot;
    // In landscape the panel keeps its size and goes to the left corner, since the store and level
    // map buttons stand in the right one.
    build.InLandscape(
        dev, ScreenShapeLayout::Placement::At(kBottomLeft, kBottomLeft, {kMargin, kBannerHeight}, dev.SizeDelta()));
    // Switched off only after the buttons are wired, so the page's button pointers are valid
    // outside developer mode too.
    devRoot.SetActive(developerMode);
    return page;
}

// Builds the completion page as a column around the screen's centre, with y growing upwards. From
// the top: stars, level name (455 to 285), moves (261 to 189), the word "Reward" (171 to 99), the
// amount (85 to -85) and the coin counter (-140 to -260). The gaps are small, so a taller element
// needs its neighbours moved.
UIComplete& BuildCompletePage(PagesBuilder& build, SceneObject& controller) {
    auto& page = build.MakePage<UIComplete>(controller, "UIComplete");
    SceneObject& root = page.GetSceneObject();
    page.levelText = &build.Text(build.Element(root, "levelText", kCentre, {0.0f, 370.0f}, {860.0f, 170.0f}), "LEVEL 1",
                                 120, build.palette.text);
    page.levelText->distanceField = true;
    // The x positions come out as -190, 0 and 190, which leaves 20 between stars 170 wide. The
    // middle star stands 30 higher than the others.
    for (int32_t i = 0; i < 3; ++i) {
        RectTransform& star = build.Element(root, "star" + std::to_string(i + 1), kCentre,
                                            {float(i - 1) * 190.0f, i == 1 ? 590.0f : 560.0f}, Vec2(170.0f));
        page.starImages[i] = &build.Icon(star, "star_empty");
    }
    page.movesText = &build.Text(build.Element(root, "movesText", kCentre, {0.0f, 225.0f}, {860.0f, 72.0f}),
                                 "Moves 0   Par 0", 60, build.palette.text);
    page.rewardText = &build.Text(build.Element(root, "rewardText", kCentre, {0.0f, 135.0f}, {600.0f, 72.0f}), "Reward",
                                  60, build.palette.text);

    RectTransform& reward = build.Element(root, "rewardLabel", kCentre, {0.0f, 0.0f}, {440.0f, 170.0f});
    page.rewardLabel = &reward.GetSceneObject().AddComponent<ScalableObject>();
    page.rewardAmountText =
        &build.Text(build.Stretched(reward.GetSceneObject(), "rewardAmountText"), "+0", 120, build.palette.gold);
    page.rewardAmountText->distanceField = true;  // it pops in and pulses

    RectTransform& counter = build.Element(root, "coinsLabel", kCentre, {0.0f, -200.0f}, {320.0f, 120.0f});
    build.Backdrop(counter, build.palette.panel);
    // The page holds the counter as a scalable object, not as a currency panel; the panel that
    // BuildCoinCounter returns is not kept here.
    page.coinsLabel = &counter.GetSceneObject().AddComponent<ScalableObject>();
    BuildCoinCounter(build, counter, 60);
    return page;
}

// Builds one level's button. `position` counts from 0 in the play order, while the object's name
// and the number shown count from 1: position 0 is "levelButton1".
LevelMapCell& BuildLevelMapCell(PagesBuilder& build, SceneObject& grid, int32_t position) {
    const std::string number = std::to_string(position + 1);
    // The offset is left at zero because the grid's layout component places the cells.
    RectTransform& rect = build.Element(grid, "levelButton" + number, kTopLeft, Vec2(0.0f), kMapCell);
    SceneObject& object = rect.GetSceneObject();
    auto& cell = object.AddComponent<LevelMapCell>();
    cell.position = position;
    cell.backdrop = &build.Backdrop(rect, build.palette.button);
    cell.button = &object.AddComponent<Button>();
    RectTransform& label =
        build.Element(object, "Label", {0.0f, 1.0f}, {1.0f, 1.0f}, kTop, {0.0f, -12.0f}, {0.0f, 110.0f});
    build.Text(label, number, 64, build.palette.text);
    for (int32_t i = 0; i < 3; ++i) {
        RectTransform& star = build.Element(object, "Star" + std::to_string(i + 1), kBottom,
                                            {float(i - 1) * 50.0f, 16.0f}, {50.0f, 50.0f});
        cell.starImages[i] = &build.Icon(star, "star_empty");
    }
    // The lock stands on the middle star's place, 14 to 78 above the bottom edge against the
    // star's 16 to 66. As the later sibling it is drawn over the star.
    RectTransform& lock = build.Element(object, "Lock", kBottom, {0.0f, 14.0f}, {64.0f, 64.0f});
    cell.lockIcon = &build.Icon(lock, "lock");
    return cell;
}

// Builds the level map: a title, a clipped scroll area holding a grid with one cell per level, and
// a close button below. All cells are made here, so the number of levels has to be known when the
// page is built.
UILevelMap& BuildLevelMap(PagesBuilder& build, SceneObject& controller, int32_t levelsCount) {
    auto& page = build.MakePage<UILevelMap>(controller, "UILevelMap");
    SceneObject& root = page.GetSceneObject();
    build.Backdrop(build.Stretched(root, "background"), build.palette.loading);
    // Under the level number, which stays shown above every page.
    RectTransform& title = build.Element(root, "title", kTop, {0.0f, -200.0f}, {700.0f, 130.0f});
    build.Text(title, "Levels", 96, build.palette.gold);

    // Five cells and the four gaps between them: 5 x 168 + 4 x 18 = 912.
    const float gridWidth = float(kMapColumns) * kMapCell.x + float(kMapColumns - 1) * kMapGap;
    // The area is stretched between the page's top and bottom edges. Its height is the page's less
    // both insets, and its centre is shifted by half their difference, so its top lies kMapTop
    // below the page's top and its bottom kMapBottom above the page's bottom, whatever the
    // screen's height.
    RectTransform& area =
        build.Element(root, "levelMapScroll", {0.5f, 0.0f}, {0.5f, 1.0f}, kCentre,
                      {0.0f, (kMapBottom - kMapTop) * 0.5f}, {gridWidth + 40.0f, -(kMapTop + kMapBottom)});
    SceneObject& object = area.GetSceneObject();
    // Keeps rows that are scrolled beyond the area from showing over the title and the close
    // button.
    object.AddComponent<ClipRect>();
    auto& scroll = object.AddComponent<ScrollArea>();
    page.scroll = &scroll;
    // Rounded up, so a part-filled last row counts: 12 levels give 16 / 5 = 3 rows and 10 levels
    // give 14 / 5 = 2. With no levels there are no rows and no cells.
    const int32_t rows = (levelsCount + kMapColumns - 1) / kMapColumns;
    // Each row brings its cell and one gap, and one more gap pads the top: 3 rows take 3 x 214 +
    // 18 = 660. It has to agree with the spacing and padding given to the layout below, or the
    // scrolling would end too early or too late.
    const float height = float(rows) * (kMapCell.y + kMapGap) + kMapGap;
    RectTransform& grid = build.Element(object, "levelGrid", kTop, kTop, kTop, Vec2(0.0f), {gridWidth, height});
    scroll.content = &grid;
    auto& layout = grid.GetSceneObject().AddComponent<GridLayout>();
    layout.cellSize = kMapCell;
    layout.spacing = Vec2(kMapGap);
    layout.columns = kMapColumns;
    layout.paddingTop = kMapGap;
    // Cells are added in play order, so a cell's index in `cells` equals its `position`.
    for (int32_t position = 0; position < levelsCount; ++position)
        page.cells.push_back(&BuildLevelMapCell(build, grid.GetSceneObject(), position));

    page.closeButton = &build.MakeButton(root, "levelMapCloseButton", kBottom, {0.0f, kBannerHeight + 30.0f},
                                         {360.0f, kTouch}, "Close", build.palette.button, 56);
    return page;
}

// Builds the level label on the canvas itself and not on a page, so switching pages leaves it
// alone.
UILevelNumberText& BuildLevelNumber(PagesBuilder& build, SceneObject& canvas) {
    RectTransform& rect =
        build.Element(canvas, "UILevelNumberText", kTop, kTop, kTop, {0.0f, -60.0f}, {kTopRowLabelWidth, 120.0f});
    TextLabel& text = build.Text(rect, "LEVEL 1", 84, build.palette.text);
    text.distanceField = true;  // it pops in with each new level
    // Drawn once a page shows it.
    text.SetEnabled(false);
    // The scaling component sits on the text's own object, so scaling it scales the label.
    auto& scalable = rect.GetSceneObject().AddComponent<ScalableObject>();
    auto& label = rect.GetSceneObject().AddComponent<UILevelNumberText>();
    label.uIScalableObject = &scalable;
    return label;
}

// Builds two switches, one above the other. The panel's height is twice kTouch plus the gap of 16
// between them; a third switch needs a taller panel.
SettingsPanel& BuildSettingsPanel(PagesBuilder& build, SceneObject& canvas, Engine& engine) {
    // A column in the top-left corner, clear of the level number and the coins.
    RectTransform& rect = build.Element(canvas, "SettingsPanel", kTopLeft, kTopLeft, kTopLeft, {kMargin, -kMargin},
                                        {kTouch, 2.0f * kTouch + 16.0f});
    SceneObject& object = rect.GetSceneObject();
    auto& settings = object.AddComponent<SettingsPanel>();
    settings.panel = &object.AddComponent<ScalableObject>();
    settings.panelGroup = &object.AddComponent<FadeGroup>();
    settings.clickSound = GameSounds::Of(engine).settings.Sound(SoundRole::ButtonClick);

    // Makes one switch and returns its button. The icons come back through references to the
    // panel's own pointers, which are therefore set once the call returns. Both icons lie at the
    // same place, one over the other.
    auto switchButton = [&](std::string name, float y, std::string caption, Image*& onIcon, Image*& offIcon) {
        RectTransform& rect = build.Element(object, std::move(name), kTop, {0.0f, y}, {kTouch, kTouch});
        build.Backdrop(rect, build.palette.button);
        auto& button = rect.GetSceneObject().AddComponent<Button>();
        // The switch's icon above, its caption below; the switch's state shows one of the icons.
        RectTransform& on = build.Element(rect.GetSceneObject(), "OnIcon", kTop, {0.0f, -14.0f}, {76.0f, 76.0f});
        RectTransform& off = build.Element(rect.GetSceneObject(), "OffIcon", kTop, {0.0f, -14.0f}, {76.0f, 76.0f});
        onIcon = &build.Backdrop(on, build.palette.text);
        offIcon = &build.Backdrop(off, build.palette.panel);
        // The icons lie in front of the button's backdrop, so they are taken out of the press test
        // and leave presses to the backdrop.
        onIcon->raycastTarget = false;
        offIcon->raycastTarget = false;
        RectTransform& label = build.Element(rect.GetSceneObject(), "Label", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom,
                                             {0.0f, 8.0f}, {0.0f, 44.0f});
        build.Text(label, std::move(caption), 34, build.palette.text);
        return &button;
    };
    settings.soundButton = switchButton("soundButton", 0.0f, "Sound", settings.soundOnIcon, settings.soundOffIcon);
    // The sprites can only be set after the call above, which fills in the icon pointers.
    settings.soundOnIcon->sprite = "sound_on";
    settings.soundOffIcon->sprite = "sound_off";
    // One switch height plus the gap of 16 below the first.
    settings.vibrationButton = switchButton("vibrationButton", -(kTouch + 16.0f), "Vibrate", settings.vibrationOnIcon,
                                            settings.vibrationOffIcon);
    settings.vibrationOnIcon->sprite = "vibration_on";
    settings.vibrationOffIcon->sprite = "vibration_off";
    return settings;
}

FloatingMessage& BuildFloatingMessage(PagesBuilder& build, SceneObject& canvas) {
    // Below the top row, clear of the hints and of the board's middle.
    RectTransform& rect = build.Element(canvas, "FloatingMessage", kTop, kTop, kTop, {0.0f, -240.0f}, {900.0f, 130.0f});
    build.Backdrop(rect, build.palette.panel).raycastTarget = false;
    auto& message = rect.GetSceneObject().AddComponent<FloatingMessage>();
    message.fadeGroup = &rect.GetSceneObject().AddComponent<FadeGroup>();
    // Together with the backdrop's own setting, this lets presses through to whatever lies under
    // the message while it shows.
    message.fadeGroup->blocksRaycasts = false;
    message.label = &build.Caption(rect.GetSceneObject(), "", 46, build.palette.text);
    // Starts hidden and without words; the object is switched off after its fields are wired.
    rect.GetSceneObject().SetActive(false);
    return message;
}

// Builds the cover shown while the game loads. It has to be created after the pages, the level
// number and the settings, or they would be drawn over it.
LoadingScreen& BuildLoadingScreen(PagesBuilder& build, SceneObject& canvas) {
    RectTransform& rect = build.Stretched(canvas, "LoadingScreen");
    // Opaque and catching presses until the game is ready.
    build.Backdrop(rect, build.palette.loading);
    auto& screen = rect.GetSceneObject().AddComponent<LoadingScreen>();
    screen.fadeGroup = &rect.GetSceneObject().AddComponent<FadeGroup>();
    build.Text(build.Element(rect.GetSceneObject(), "Title", kCentre, {0.0f, 0.0f}, {900.0f, 200.0f}), "Dunmoor", 140,
               build.palette.gold);
    return screen;
}

}  // namespace

// Makes the canvas and router, then the pages, then what lies above them. The pointers in the
// result are borrowed from the engine's scene objects, so they are good only as long as those
// objects exist.
GamePages BuildGamePages(Engine& engine, const GamePagesOptions& options) {
    PagesBuilder build(engine);
    GamePages pages;

    SceneObject& root = engine.CreateObject("GameCanvas");
    root.AddComponent<RectTransform>();
    pages.canvas = &root.AddComponent<Canvas>();
    pages.canvas->referenceResolution = kReference;
    pages.canvas->matchWidthOrHeight = kMatchWidthOrHeight;
    root.AddComponent<PointerReceiver>();
    // Made before any page, because the page helpers give their landscape placements to `build` as
    // they go.
    build.shape = &root.AddComponent<ScreenShapeLayout>();
    build.shape->canvas = pages.canvas;

    // The router is an object of its own outside the canvas, so the canvas has to be registered
    // with it by hand.
    pages.router = &engine.CreateObject("PointerRouter").AddComponent<PointerRouter>();
    pages.router->AddCanvas(*pages.canvas);

    // In drawing order, back to front: the pages (the main menu over the game page), the level
    // number, the settings, the message, and the loading screen over everything.
    SceneObject& controller = build.Stretched(root, "PageController").GetSceneObject();
    pages.pageController = &controller.AddComponent<PageController>();
    // What the game flow and the board ask of these pages, found through the engine.
    controller.AddComponent<GameFlowPages>();
    pages.game = &BuildGamePage(build, controller);
    pages.mainMenu = &BuildMainMenu(build, controller, options.developerMode, pages.tapToPlay);
    // The layout needs the game page, which does not exist yet when the layout is made, so this
    // link is set afterwards.
    build.shape->game = pages.game;
    pages.complete = &BuildCompletePage(build, controller);
    pages.levelMap = &BuildLevelMap(build, controller, options.levelsCount);
    pages.store = &BuildStorePage(build, controller);
    // Every page built above is listed here. A new page needs an entry as well as a call to its
    // builder.
    pages.pageController->pages = {pages.game, pages.mainMenu, pages.complete, pages.levelMap, pages.store};

    pages.levelNumber = &BuildLevelNumber(build, root);
    pages.settingsPanel = &BuildSettingsPanel(build, root, engine);
    pages.floatingMessage = &BuildFloatingMessage(build, root);
    pages.loadingScreen = &BuildLoadingScreen(build, root);
    return pages;
}

}  // namespace Kelvane::Dunmoor
