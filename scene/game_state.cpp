#include "scene/game_state.h"

#include <string>
#include <vector>

#include "actors/player_controller.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/floating_message.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/ui_layout.h"
#include "platform/framework/ui/ui_page.h"
#include "platform/framework/ui/ui_tree.h"
#include "scene/game_ads.h"
#include "scene/test_ad_screen.h"
#include "store/store_controller.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

using nlohmann::json;

json Coord(GridCoord c) { return {{"x", c.x}, {"z", c.z}}; }

json Pages() {
    json names = json::array();
    if (!PageController::instance) return names;
    for (const UIPage* page : PageController::instance->pages)
        if (page && page->IsPageDisplayed()) names.push_back(page->GetSceneObject().Name());
    return names;
}

const PlayingField* Field() {
    const LevelController* board = LevelController::instance;
    return board ? board->playgroud.get() : nullptr;
}

// One array per column, bottom row first, of `value(cell)`.
template <class Value>
json Columns(const PlayingField& field, Value value) {
    json columns = json::array();
    for (int32_t x = 0; x < field.LengthX(); ++x) {
        json column = json::array();
        for (int32_t z = 0; z < field.LengthZ(); ++z) {
            const CellBehaviour* cell = field(x, z);
            column.push_back(cell ? json(value(*cell)) : json(nullptr));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// The logical board, which changes the moment a move is taken, before the tile slides.
json Board(const PlayingField& field) {
    json hole = nullptr;
    for (int32_t x = 0; x < field.LengthX() && hole.is_null(); ++x)
        for (int32_t z = 0; z < field.LengthZ() && hole.is_null(); ++z)
            if (field(x, z) && field(x, z)->Type() == CellType::Empty) hole = Coord({x, z});
    return {{"size", Coord({field.LengthX(), field.LengthZ()})},
            {"items", Columns(field, [](const CellBehaviour& cell) { return int32_t(cell.Type()); })},
            {"hole", std::move(hole)}};
}

// The root canvas the pages are drawn on, with every widget of the game's interface.
const Canvas* InterfaceCanvas() {
    if (!PageController::instance) return nullptr;
    const Canvas* root = nullptr;
    for (const SceneObject* o = &PageController::instance->GetSceneObject(); o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRoot()) root = canvas;
    return root;
}

std::string LabelOf(const SceneObject& object) {
    const TextLabel* label = object.GetComponentInChildren<TextLabel>();
    return label ? label->text : std::string();
}

const TestAdScreen* AdScreen(const Engine& engine) {
    const GameAds* ads = GameAds::Find(engine);
    return ads ? ads->Screen() : nullptr;
}

bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// Whatever a tap could reach: drawn and visible, taking input, and responding; while a
// full-screen test ad shows, only what lies on it.
json Buttons(Engine& engine) {
    json buttons = json::array();
    UiLayout::Of(engine).Resolve();
    const Canvas* canvas = InterfaceCanvas();
    if (!canvas || !canvas->Enabled() || !canvas->GetSceneObject().ActiveInHierarchy()) return buttons;
    const TestAdScreen* ad = AdScreen(engine);
    const SceneObject* onTop = ad && ad->FullScreenAd() ? ad->fullScreenPage : nullptr;
    std::vector<UiElement> elements;
    CollectUiElements(*canvas, elements);
    for (const UiElement& element : elements) {
        if (!element.receivesPointer || !element.interactable || element.alpha <= 0.0f) continue;
        if (onTop && !IsWithin(*element.object, *onTop)) continue;
        const PointerTarget* target = element.object->GetComponent<PointerTarget>();
        if (!target || !target->IsInteractable()) continue;
        // A widget scaled to nothing (a closed panel) is not on the screen.
        const ScreenRect rect = element.rect->WorldRect();
        const Vec2 size = rect.Size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        buttons.push_back({{"name", element.object->Name()},
                           {"label", LabelOf(*element.object)},
                           {"x", rect.min.x},
                           {"y", rect.min.y},
                           {"w", size.x},
                           {"h", size.y}});
    }
    return buttons;
}

json Cart() {
    const PlayerController* cart = PlayerController::instance;
    if (!cart) return nullptr;
    const SceneObject& object = cart->GetSceneObject();
    const Vec3 position = object.GetTransform().Position();
    return {{"x", position.x}, {"z", position.z}, {"active", object.ActiveInHierarchy()}, {"riding", cart->IsRiding()}};
}

// The skin in use (null until the store starts) and whether the store's page is on the screen.
json StoreState() {
    const Store::ProductData* selected = Store::StoreController::GetSelectedProductData(Store::TabType::Environment);
    const Store::UIStorePage* page =
        PageController::instance ? PageController::instance->FindPage<Store::UIStorePage>() : nullptr;
    return {{"selected", selected ? json(selected->uniqueId) : json(nullptr)},
            {"open", page && page->IsPageDisplayed()}};
}

json Ad(const Engine& engine) {
    const TestAdScreen* screen = AdScreen(engine);
    if (!screen) return nullptr;
    if (const std::optional<TestAdType> type = screen->FullScreenAd())
        return {{"type", TestAdTypeName(*type)}, {"secondsLeft", screen->SecondsLeft()}};
    if (screen->IsBannerShown()) return {{"type", TestAdTypeName(TestAdType::Banner)}, {"secondsLeft", 0.0f}};
    return nullptr;
}

json Messages() {
    const Canvas* canvas = InterfaceCanvas();
    ShownMessages* shown = canvas ? canvas->GetSceneObject().GetComponent<ShownMessages>() : nullptr;
    return shown ? json(shown->Texts()) : json::array();
}

}  // namespace

void ShownMessages::Watch() {
    if (!message) return;
    const bool showing = message->IsShowing();
    const float alpha = message->fadeGroup ? message->fadeGroup->alpha : 1.0f;
    if (showing && (!wasShowing_ || message->Text() != lastText_ || alpha > lastAlpha_))
        texts_.push_back(message->Text());
    wasShowing_ = showing;
    lastText_ = message->Text();
    lastAlpha_ = alpha;
}

const std::vector<std::string>& ShownMessages::Texts() {
    Watch();
    return texts_;
}

std::string_view GamePhase() {
    const LevelController* board = LevelController::instance;
    if (!board || !board->playgroud) return "loading";
    if (LevelController::isStart) return "menu";
    if (board->isTouchActive) return "play";
    if (board->IsCompleting()) return "completing";
    return "sliding";
}

json GameState(Engine& engine) {
    json state = json::object();
    const bool flowReady = GameController::instance && GameController::levelIndexSave;
    const int32_t index = flowReady ? GameController::CurrentLevelIndex() : 0;
    state["levelIndex"] = flowReady ? json(index) : json(nullptr);
    state["levelNumber"] = flowReady ? json(index + 1) : json(nullptr);
    state["coins"] = GameController::instance ? json(GameController::Coins()) : json(nullptr);
    state["phase"] = GamePhase();
    state["pages"] = Pages();
    const PlayingField* field = Field();
    state["board"] = field ? Board(*field) : json(nullptr);
    state["buttons"] = Buttons(engine);
    state["frame"] = engine.GetClock().FrameCount();
    state["gameTime"] = engine.GetClock().TimePrecise();
    state["extraProps"] =
        field ? Columns(*field, [](const CellBehaviour& cell) { return int32_t(cell.GetExtraProperty()); })
              : json(nullptr);
    state["cart"] = Cart();
    state["store"] = StoreState();
    state["ad"] = Ad(engine);
    state["messages"] = Messages();
    return state;
}

}  // namespace Kelvane::Dunmoor
