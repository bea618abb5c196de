#pragma once
// The game scene, assembled in code as an authored scene would hold it: the framework services,
// the board's materials, templates and pools, the environment skins and the store's catalogue,
// the pages, the ground strips, the camera, the cart and the scene-level controllers, wired
// together before anything wakes. Headless: the front ends, the tools and the tests build the
// same scene.
//
//   Engine engine;
//   GameScene scene(engine, ShippedLevels(), {.developerMode = true});
//   engine.Step(1.0f / 60.0f);   // the scene starts: the first board is built
//
// The data the scene's components refer to (the levels, the store's catalogue, the board's
// templates) live in a service of the engine, so they outlast every scene object whichever of
// the engine and this handle goes first.
#include <cstdint>
#include <optional>

#include "level/levels_database.h"
#include "platform/engine/math.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/game_ads.h"
#include "scene/game_pages.h"

namespace Kelvane {
class Camera;
class CurrencyStore;
class Engine;
class SceneObject;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Store {
class StoreController;
class StoreDatabase;
}  // namespace Kelvane::Store

namespace Kelvane::Dunmoor {

class CameraController;
class ColorsController;
class GameController;
class LevelController;
class PlayerController;
struct BoardMaterials;
struct BoardTemplates;
struct SceneContent;

struct GameSceneOptions {
    // Used only when the engine has no save store yet (a front end adds its own first).
    SaveStoreOptions saves{};
    // The screen the camera frames the boards for until the front end feeds its own size.
    Vec2 screenSize{540.0f, 960.0f};
    bool developerMode = false;
    uint64_t randomSeed = 0;  // 0: the engine's default sequence
    // Unset: no ad network (the ads manager answers "no ad"). Set: the simulated ad-mediation
    // SDK behind the mediation handler, drawing its test ads over the pages (scene/game_ads.h).
    std::optional<GameAdsOptions> ads{};
};

// The scene's objects and controllers, for front ends and tests to look at.
struct GameSceneObjects {
    GamePages pages;
    CurrencyStore* currencyStore = nullptr;
    // Top, bottom, right, left.
    Transform* groundStrips[4] = {};
    SceneObject* camera = nullptr;
    Camera* cameraComponent = nullptr;
    SceneObject* cart = nullptr;
    GameController* gameController = nullptr;
    LevelController* levelController = nullptr;
    ColorsController* colorsController = nullptr;
    CameraController* cameraController = nullptr;
    PlayerController* playerController = nullptr;
    Store::StoreController* storeController = nullptr;
    // With an ad network only.
    TestAdScreen* testAdScreen = nullptr;
};

class GameScene {
public:
    GameScene(Engine& engine, LevelsDatabase levels, GameSceneOptions options = {});
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Engine& GetEngine() { return engine_; }
    const GameSceneObjects& Objects() const { return objects_; }
    const GameSceneOptions& Options() const { return options_; }

    // The scene's own copies, which its controllers refer to.
    LevelsDatabase& Levels();
    Store::StoreDatabase& StoreCatalogue();
    const BoardMaterials& Materials() const;
    const BoardTemplates& Templates() const;

private:
    void AddServices();
    void Build();

    Engine& engine_;
    GameSceneOptions options_;
    SceneContent* content_ = nullptr;  // a service of engine_
    GameSceneObjects objects_;
};

}  // namespace Kelvane::Dunmoor
