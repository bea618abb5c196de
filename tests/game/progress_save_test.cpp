// Progress reaches the save file as it happens, played through the game scene: every change a
// player would miss is in the file at the end of its frame, and a solved level's reward and the
// move to the next level are in it together from the solving frame on, never one without the other.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../framework_core/temp_folder.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "game_support.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/settings_panel.h"
#include "scene/game_scene.h"
#include "store/store_controller.h"
#include "store/store_database.h"
#include "tests/support/video_ads.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::SolvedLevel;
using Testing::TextLevel;

// The field `field` of the save object `key` in the file, or nothing (no file, no such object).
std::optional<Json> SavedField(const std::filesystem::path& file, const std::string& key, const std::string& field) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    const SaveFileData data = DecodeSaveFile(ReadWholeFile(file, kMaxSaveFileBytes));
    for (const SaveObjectContainer& container : data.saveObjects) {
        if (container.hash != StringToHash(key)) continue;
        const Json json = Json::parse(container.json);
        if (!json.contains(field)) return std::nullopt;
        return json[field];
    }
    return std::nullopt;
}

Store::ProductData& Product(Engine& engine, const std::string& uniqueId) {
    for (Store::ProductData& product : Store::StoreController::Of(engine).Database()->products)
        if (product.uniqueId == uniqueId) return product;
    throw std::logic_error("no product " + uniqueId);
}

// The game scene on an engine whose save store keeps its file in a fresh folder and whose ads
// manager plays rewarded videos to their reward.
struct SavedGame {
    explicit SavedGame(std::vector<Level> levels) {
        SaveStoreOptions saves;
        saves.folder = folder.Path();
        engine.AddService<SaveStore>(engine, std::move(saves));
        engine.AddService<AdsManager>(engine).SetProviderHandler(std::make_unique<Kelvane::Testing::TestVideos>(true));
        scene = std::make_unique<GameScene>(engine, LevelsDatabase(std::move(levels)));
        Step();
    }
    ~SavedGame() { scene.reset(); }

    void Step(int frames = 1, TouchPhase phase = TouchPhase::Stationary, Vec2 at = {}) {
        Testing::StepEngine(engine, frames, phase, at);
    }
    std::filesystem::path File() const { return folder.Path() / SaveStore::kFileName; }
    std::optional<Json> Saved(const std::string& key, const std::string& field) const {
        return SavedField(File(), key, field);
    }

    Kelvane::Testing::TempFolder folder;
    Engine engine;
    std::unique_ptr<GameScene> scene;
};

struct SavedValue {
    std::string key;
    std::string field;
    Json value;
};

struct ChangeCase {
    const char* name;
    std::function<void(Engine&)> before;  // made and written first
    std::function<void(Engine&)> change;
    std::vector<SavedValue> saved;
};

TEST(ProgressSaveTest, EveryChangeAPlayerWouldMissIsInTheFileOneFrameLater) {
    const std::string coins = CurrencyStore::SaveKey(CurrencyType::Coins);
    const std::vector<ChangeCase> cases = {
        {"a level skipped by a video",
         {},
         [](Engine& engine) { GameController::SkipLevel(engine); },
         {{"Level Number", "value", 1}}},
        {"coins paid",
         {},
         [](Engine& engine) { CurrencyStore::Add(engine, CurrencyType::Coins, 25); },
         {{coins, "amount", 25}}},
        {"coins spent on a skin",
         [](Engine& engine) { CurrencyStore::Set(engine, CurrencyType::Coins, 200); },
         [](Engine& engine) {
             Store::StoreController::Of(engine).BuyProduct(Product(engine, "environment.desert"), false, false);
         },
         {{coins, "amount", 50}, {"Store Product:environment.desert", "isUnlocked", true}}},
        {"a skin unlocked for free and selected",
         {},
         [](Engine& engine) {
             Store::StoreController::Of(engine).BuyProduct(Product(engine, "environment.autumn"), true, true);
         },
         {{"Store Product:environment.autumn", "isUnlocked", true},
          {"Store Type: Environment", "value", "environment.autumn"}}},
        {"an owned skin selected",
         [](Engine& engine) {
             Store::StoreController::Of(engine).BuyProduct(Product(engine, "environment.night"), false, true);
         },
         [](Engine& engine) { Store::StoreController::Of(engine).SelectProduct(Product(engine, "environment.night")); },
         {{"Store Type: Environment", "value", "environment.night"}}},
        {"a video counted towards a skin",
         {},
         [](Engine& engine) {
             Store::StoreController::Of(engine).BuyProduct(Product(engine, "environment.winter"), true, false);
         },
         {{"Store Product:environment.winter", "rewardedVideoWatchedAmount", 1},
          {"Store Product:environment.winter", "isUnlocked", false}}},
        {"the sound switched off",
         {},
         [](Engine& engine) { SettingsPanel::Of(engine).SetSoundEnabled(false); },
         {{"Settings", "soundEnabled", false}}},
        {"vibration switched off",
         {},
         [](Engine& engine) { SettingsPanel::Of(engine).SetVibrationEnabled(false); },
         {{"Settings", "vibrationEnabled", false}}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame game({SolvedLevel(), SolvedLevel()});
        if (c.before) {
            c.before(game.engine);
            game.Step();
        }
        for (const SavedValue& v : c.saved)
            ASSERT_NE(game.Saved(v.key, v.field), std::optional<Json>(v.value)) << v.key;
        c.change(game.engine);
        game.Step();
        for (const SavedValue& v : c.saved)
            EXPECT_EQ(game.Saved(v.key, v.field), std::optional<Json>(v.value)) << v.key;
        EXPECT_FALSE(SaveStore::Of(game.engine).HasUnwrittenChanges());
    }
}

// Frame by frame from the solving move to the next level, with the file read back at each: it
// holds the level as unsolved and unpaid, or as solved and paid; the second within one second
// of the solving move, while the player still sees the reward fly in.
TEST(ProgressSaveTest, ASolvedLevelsRewardAndTheNextIndexReachTheFileTogetherAtOnce) {
    // The rail tile left of the hole completes the rail column once it slides in.
    SavedGame game({TextLevel({". R .", "R E .", ". R ."}, {1, 0}, {1, 2}), SolvedLevel()});
    const std::string coinsKey = CurrencyStore::SaveKey(CurrencyType::Coins);
    game.Step(1, TouchPhase::Began, {270.0f, 480.0f});  // the first touch leaves the menu
    game.Step(1, TouchPhase::Ended, {270.0f, 480.0f});
    game.Step(60);
    ASSERT_EQ(GameController::CurrentLevelIndex(game.engine), 0);
    const int32_t reward = LevelController::RewardPerLevel(game.engine);
    ASSERT_GT(reward, 0);
    // A drag to the right slides the rail tile left of the hole into it: solved.
    game.Step(1, TouchPhase::Began, {270.0f, 480.0f});
    game.Step(1, TouchPhase::Moved, {390.0f, 480.0f});
    game.Step(1, TouchPhase::Ended, {390.0f, 480.0f});

    std::optional<int> solvedFrame, savedFrame, paidFrame;
    for (int frame = 0; frame < 1200 && GameController::CurrentLevelIndex(game.engine) == 0; ++frame) {
        game.Step();
        if (!solvedFrame && LevelController::Of(game.engine).IsCompleting()) solvedFrame = frame;
        if (!paidFrame && GameController::Coins(game.engine) == reward) paidFrame = frame;
        const std::optional<Json> index = game.Saved("Level Number", "value");
        const std::optional<Json> coins = game.Saved(coinsKey, "amount");
        const bool neither = index.value_or(0) == 0 && coins.value_or(0) == 0;
        const bool both = index == std::optional<Json>(1) && coins == std::optional<Json>(reward);
        ASSERT_TRUE(neither || both) << "frame " << frame << ": index " << index.value_or("none").dump() << ", coins "
                                     << coins.value_or("none").dump();
        if (both && !savedFrame) savedFrame = frame;
    }
    ASSERT_EQ(GameController::CurrentLevelIndex(game.engine), 1);
    ASSERT_TRUE(solvedFrame && paidFrame);
    ASSERT_TRUE(savedFrame) << "the completion never reached the file";
    EXPECT_LE(*savedFrame - *solvedFrame, 60);
    // What the player sees is as before: the balance takes the reward as the coins land, later.
    EXPECT_GT(*paidFrame, *savedFrame + 30);
    game.Step(60);
    EXPECT_EQ(game.Saved("Level Number", "value"), std::optional<Json>(1));
    EXPECT_EQ(game.Saved(coinsKey, "amount"), std::optional<Json>(reward));
    EXPECT_EQ(GameController::Coins(game.engine), reward);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
