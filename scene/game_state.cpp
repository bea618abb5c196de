#include "scene/game_state.h"

#include <string>
#include <vector>

#include "actors/player_controller.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/hint_controller.h"
#include "board/level_controller.h"
#include "board/level_results.h"
#include "board/levels_in_use.h"
#include "board/playing_field.h"
#include "level/level.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/floating_message.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/screen_rect.h"
#include "platform/framework/ui/ui_layout.h"
#include "platform/framework/ui/ui_page.h"
#include "platform/framework/ui/ui_tree.h"
#include "rules/board_model.h"
#include "scene/game_ads.h"
#include "scene/test_ad_screen.h"
#include "store/store_controller.h"
#include "store/store_screen.h"
#include "ui/ui_game.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

// The objects are built field by field: a nested initializer list of JSON values costs several
// times the code in the web download.
Json Coord(GridCoord c) {
    Json coord = Json::object();
    coord["x"] = c.x;
    coord["z"] = c.z;
    return coord;
}

Json Pages(Engine& engine) {
    Json names = Json::array();
    const PageController* controller = PageController::Find(engine);
    if (!controller) return names;
    for (const UIPage* page : controller->pages)
        if (page && page->IsPageDisplayed()) names.push_back(page->GetSceneObject().Name());
    return names;
}

// The rule hints on the screen: shown while the game page is displayed, gold first.
Json Tutorials(Engine& engine) {
    Json names = Json::array();
    const UIGame* game = PageController::GetPage<UIGame>(engine);
    if (!game || !game->IsPageDisplayed()) return names;
    for (const SceneObject* panel : {game->goldTutorialPanel, game->minesTutorialPanel})
        if (panel && panel->ActiveInHierarchy()) names.push_back(panel->Name());
    return names;
}

const PlayingField* Field(Engine& engine) {
    const LevelController* board = LevelController::Find(engine);
    return board ? board->playgroud.get() : nullptr;
}

// One array per column, bottom row first, of `value(cell)`.
template <class Value>
Json Columns(const PlayingField& field, Value value) {
    Json columns = Json::array();
    for (int32_t x = 0; x < field.LengthX(); ++x) {
        Json column = Json::array();
        for (int32_t z = 0; z < field.LengthZ(); ++z) {
            const CellBehaviour* cell = field(x, z);
            // A place without a cell still gets an entry, so columns[x][z] always means the cell
            // at (x, z). Both branches are made Json because the conditional operator needs one
            // common type.
            column.push_back(cell ? Json(value(*cell)) : Json(nullptr));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

const BoardModel* Model(Engine& engine) {
    const LevelController* board = LevelController::Find(engine);
    return board && board->model ? &*board->model : nullptr;
}

// The logical board: the controller's model, which changes the moment a move is taken, before the
// tile slides.
Json Board(const BoardModel& model) {
    Json hole = nullptr;
    Json items = Json::array();
    for (int32_t x = 0; x < model.Width(); ++x) {
        Json column = Json::array();
        for (int32_t z = 0; z < model.Height(); ++z) {
            const CellType type = model.Type({x, z});
            if (type == CellType::Empty && hole.is_null()) hole = Coord({x, z});
            column.push_back(int32_t(type));
        }
        items.push_back(std::move(column));
    }
    Json board = Json::object();
    board["size"] = Coord({model.Width(), model.Height()});
    board["items"] = std::move(items);
    board["hole"] = std::move(hole);
    return board;
}

// The swipes the board refused since it was loaded, and the last: the hole it met, the swipe's
// direction and whether nothing at all stood behind the hole (the board's edge).
void AddRefusals(Json& board, const LevelController& controller) {
    board["refusals"] = controller.refusals;
    Json last = nullptr;
    if (const auto& refusal = controller.lastRefusal) {
        last = Json::object();
        last["hole"] = Coord(refusal->hole);
        last["direction"] = Coord(refusal->direction);
        last["edge"] = refusal->atEdge;
    }
    board["lastRefusal"] = std::move(last);
}

// The root canvas the pages are drawn on, with every widget of the game's interface.
const Canvas* InterfaceCanvas(Engine& engine) {
    const PageController* controller = PageController::Find(engine);
    if (!controller) return nullptr;
    const Canvas* root = nullptr;
    for (const SceneObject* o = &controller->GetSceneObject(); o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRoot()) root = canvas;
    return root;
}

// Takes the first text found on the object or below it, so a button made of an icon and a caption
// reports the caption. Without any text the label is an empty string.
std::string LabelOf(const SceneObject& object) {
    const TextLabel* label = object.GetComponentInChildren<TextLabel>();
    return label ? label->text : std::string();
}

// Null without an ad network, so callers need a single check before they ask about ads.
const TestAdScreen* AdScreen(const Engine& engine) {
    const GameAds* ads = GameAds::Find(engine);
    return ads ? ads->Screen() : nullptr;
}

// The root counts as lying within itself.
bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Whatever a finger could hit: drawn and visible, taking input, responding, and reached by a press
// at the middle of its part on the screen. That part is what lies inside the screen and inside the
// clip rectangles above it (a scroll area's viewport, a mask), so a product cell scrolled out of
// view or a panel still sliding in from below the screen is not listed; and the press meets the
// button itself, not a page or an ad drawn over it. While a full-screen test ad shows, only what
// lies on it.
Json Buttons(Engine& engine) {
    Json buttons = Json::array();
    for (const ShownButton& shown : ShownButtons(engine)) {
        Json& button = buttons.emplace_back(Json::object());
        button["name"] = shown.target->GetSceneObject().Name();
        button["label"] = LabelOf(shown.target->GetSceneObject());
        button["x"] = shown.rect.min.x;
        button["y"] = shown.rect.min.y;
        const Vec2 size = shown.rect.Size();
        button["w"] = size.x;
        button["h"] = size.y;
    }
    return buttons;
}

Json Cart(Engine& engine) {
    const PlayerController* cart = PlayerController::Find(engine);
    if (!cart) return nullptr;
    const SceneObject& object = cart->GetSceneObject();
    const Vec3 position = object.GetTransform().Position();
    Json state = Json::object();
    state["x"] = position.x;
    state["z"] = position.z;
    state["active"] = object.ActiveInHierarchy();
    state["riding"] = cart->IsRiding();
    return state;
}

// The skin in use (null until the store starts), whether the store's page is on the screen and
// the product its preview shows (null while the page is out of sight).
Json StoreState(Engine& engine) {
    const Store::StoreController* store = Store::StoreController::Find(engine);
    const Store::ProductData* selected = store ? store->GetSelectedProductData(Store::TabType::Environment) : nullptr;
    Store::StoreScreen* screen = store ? store->storeUI : nullptr;
    const auto* page = dynamic_cast<const Store::UIStorePage*>(screen);
    const Store::ProductData* previewed = page ? page->PreviewedProductData() : nullptr;
    Json state = Json::object();
    state["selected"] = selected ? Json(selected->uniqueId) : Json(nullptr);
    state["open"] = screen && screen->Page().IsPageDisplayed();
    state["preview"] = previewed ? Json(previewed->uniqueId) : Json(nullptr);
    return state;
}

// The words at the top of the screen: the level number, or the name of the store that takes its place.
Json Header(Engine& engine) {
    const Store::StoreController* store = Store::StoreController::Find(engine);
    Store::StoreScreen* screen = store ? store->storeUI : nullptr;
    if (screen && screen->Page().IsPageDisplayed()) {
        const auto* page = dynamic_cast<const Store::UIStorePage*>(&screen->Page());
        const TextLabel* title =
            page && page->titleText ? page->titleText->GetSceneObject().GetComponent<TextLabel>() : nullptr;
        return title ? Json(title->text) : Json(nullptr);
    }
    const UILevelNumberText* level = UILevelNumberText::Find(engine);
    if (!level || !level->IsDisplayed || !level->levelNumberText) return nullptr;
    return level->levelNumberText->text;
}

Json Ad(const Engine& engine) {
    const TestAdScreen* screen = AdScreen(engine);
    if (!screen) return nullptr;
    const std::optional<TestAdType> fullScreen = screen->FullScreenAd();
    // Null means that no ad is on the screen. A full-screen ad takes precedence over a banner in
    // what follows, and a banner, having no countdown, reports 0 seconds.
    if (!fullScreen && !screen->IsBannerShown()) return nullptr;
    Json ad = Json::object();
    ad["type"] = TestAdTypeName(fullScreen.value_or(TestAdType::Banner));
    ad["secondsLeft"] = fullScreen ? screen->SecondsLeft() : 0.0f;
    return ad;
}

Json Messages(Engine& engine) {
    const Canvas* canvas = InterfaceCanvas(engine);
    ShownMessages* shown = canvas ? canvas->GetSceneObject().GetComponent<ShownMessages>() : nullptr;
    return shown ? Json(shown->Texts()) : Json::array();
}

// The arrow on the board (null while none shows): the tile that should move, the swipe that moves
// it, and whether it is the first level's free tutorial rather than a hint paid for.
Json Hint(Engine& engine) {
    const HintController* hints = HintController::Find(engine);
    if (!hints || !hints->Current()) return nullptr;
    Json hint = Json::object();
    hint["tile"] = Coord(hints->Current()->tile);
    hint["swipe"] = std::string(NameOf(hints->Current()->swipe));
    hint["free"] = hints->Current()->free;
    return hint;
}

}  // namespace

// Adds to the log by comparing the message with what the previous call saw, so it has to be called
// regularly: a message that comes and goes between two calls leaves no trace.
void ShownMessages::Watch() {
    if (!message) return;
    const bool showing = message->IsShowing();
    const float alpha = message->fadeGroup ? message->fadeGroup->alpha : 1.0f;
    // Three things count as a new showing: the message was hidden before, its text differs, or its
    // alpha has risen. The last one catches the same text shown again while it was fading: 0.4
    // followed by 1.0 is logged again, while 1.0 followed by 0.9 is not.
    if (showing && (!wasShowing_ || message->Text() != lastText_ || alpha > lastAlpha_))
        texts_.push_back(message->Text());
    // Stored on every call, even when nothing was logged, since the next comparison is with this
    // call and not with the last entry.
    wasShowing_ = showing;
    lastText_ = message->Text();
    lastAlpha_ = alpha;
}

const std::vector<std::string>& ShownMessages::Texts() {
    // Looks once more before answering, so a message that has just appeared is already in the
    // list. The reference is to the live log, which later calls extend.
    Watch();
    return texts_;
}

std::string_view GamePhase(Engine& engine) {
    const LevelController* board = LevelController::Find(engine);
    if (!board || !board->playgroud) return "loading";
    if (board->isStart) return "menu";
    if (board->isTouchActive) return "play";
    if (board->IsCompleting()) return "completing";
    return "sliding";
}

std::vector<ShownButton> ShownButtons(Engine& engine) {
    std::vector<ShownButton> buttons;
    UiLayout::Of(engine).Resolve();
    const Canvas* canvas = InterfaceCanvas(engine);
    if (!canvas || !canvas->Enabled() || !canvas->GetSceneObject().ActiveInHierarchy()) return buttons;
    const RectTransform* canvasRect = canvas->GetSceneObject().GetComponent<RectTransform>();
    if (!canvasRect) return buttons;
    // A root canvas covers the screen.
    const ScreenRect screen = canvasRect->WorldRect();
    const TestAdScreen* ad = AdScreen(engine);
    const SceneObject* onTop = ad && ad->FullScreenAd() ? ad->fullScreenPage : nullptr;
    std::vector<UiElement> elements;
    CollectUiElements(*canvas, elements);
    for (const UiElement& element : elements) {
        if (!element.receivesPointer || !element.interactable || element.alpha <= 0.0f) continue;
        if (onTop && !IsWithin(*element.object, *onTop)) continue;
        PointerTarget* target = element.object->GetComponent<PointerTarget>();
        if (!target || !target->IsInteractable()) continue;
        ScreenRect rect = Intersection(element.screenRect, screen);
        if (element.clipped) rect = Intersection(rect, element.clip);
        // Nothing of it on the screen, or a widget scaled to nothing (a closed panel).
        const Vec2 size = rect.Size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        // Every widget of the interface is on this one root canvas (the test ads' too), so its
        // elements alone say what a press there meets.
        const UiHit hit = HitTest(elements, rect.Center());
        if (hit.target != target || !hit.interactable) continue;
        buttons.push_back({target, rect});
    }
    return buttons;
}

namespace {

// Each level's best as the map shows it; locked levels are not read from the save.
Json LevelResults(Engine& engine) {
    const GameController* flow = GameController::Find(engine);
    const LevelsInUse& levels = LevelsInUse::Of(engine);
    if (!flow || !flow->levelIndexSave || !levels.instance) return Json::array();
    const int32_t count = levels.LevelsCount();
    const int32_t current = GameController::CurrentLevelIndex(engine);
    const int32_t currentPosition = GameController::PositionOf(engine, current);
    SaveStore& saves = SaveStore::Of(engine);
    Json list = Json::array();
    for (int32_t position = 0; position < count; ++position) {
        const bool open = position == currentPosition || current >= count || position < current;
        const LevelResult result =
            open ? ReadLevelResult(saves, position, levels.GetLevel(position).fewestMoves) : LevelResult{};
        list.push_back({{"stars", result.stars}, {"best", result.best}, {"locked", !open}});
    }
    return list;
}

Json LastSolve(Engine& engine) {
    const auto solve = GameController::LastSolve(engine);
    if (!solve) return nullptr;
    return {{"levelNumber", solve->position + 1},
            {"moves", solve->moves},
            {"par", solve->par},
            {"stars", solve->stars},
            {"reward", solve->reward},
            {"replay", solve->replay}};
}

}  // namespace

Json GameState(Engine& engine) {
    Json state = Json::object();
    const GameController* flow = GameController::Find(engine);
    const bool flowReady = flow && flow->levelIndexSave;
    const int32_t index = flowReady ? GameController::CurrentLevelIndex(engine) : 0;
    state["levelIndex"] = flowReady ? Json(index) : Json(nullptr);
    state["levelNumber"] = flowReady ? Json(index + 1) : Json(nullptr);
    state["coins"] = flow ? Json(GameController::Coins(engine)) : Json(nullptr);
    state["phase"] = GamePhase(engine);
    state["pages"] = Pages(engine);
    const PlayingField* field = Field(engine);
    const BoardModel* model = Model(engine);
    state["board"] = model ? Board(*model) : Json(nullptr);
    if (model) AddRefusals(state["board"], LevelController::Of(engine));
    // The current level's moves so far and its par (the fewest that solve it; 0 when unknown).
    const LevelController* board = LevelController::Find(engine);
    state["moves"] = board && model ? Json(board->MovesMade()) : Json(nullptr);
    state["par"] = board && board->level ? Json(board->level->fewestMoves) : Json(nullptr);
    state["buttons"] = Buttons(engine);
    state["frame"] = engine.GetClock().FrameCount();
    state["gameTime"] = engine.GetClock().TimePrecise();
    state["extraProps"] =
        field ? Columns(*field, [](const CellBehaviour& cell) { return int32_t(cell.GetExtraProperty()); })
              : Json(nullptr);
    state["cart"] = Cart(engine);
    state["store"] = StoreState(engine);
    state["header"] = Header(engine);
    state["ad"] = Ad(engine);
    state["messages"] = Messages(engine);
    state["tutorials"] = Tutorials(engine);
    state["hint"] = Hint(engine);
    const HintController* hints = HintController::Find(engine);
    state["tutorial"] = hints && hints->TutorialOn();
    state["replaying"] = GameController::IsReplaying(engine);
    state["levels"] = LevelResults(engine);
    state["solve"] = LastSolve(engine);
    return state;
}

}  // namespace Kelvane::Dunmoor
