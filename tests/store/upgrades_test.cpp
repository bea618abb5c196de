// Upgrades: the level kept under "upgrades:<type>", its repair when a save holds a level
// outside the stages, and which operations raise the on-upgraded notification.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/upgrades/upgrades_service.h"
#include "store/upgrades/example_upgrade.h"
#include "store/upgrades/upgrades_database.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Upgrades {
namespace {

// Expected among the plain messages, not the errors, and compared in full.
constexpr const char* kRepairMessage = "[Perks]: Perk level is out of range!";

// Seeds upgrades and saves for one test. The order is Add for each upgrade, then Init, then the
// operations under test. The upgrades' delegates hold this scene's address, so a scene must not be
// copied or moved after Add.
struct UpgradeScene {
    Engine engine;
    // Initialised from `engine`, so it has to stay declared after it. Members are destroyed in
    // reverse order, which also takes the upgrades down before the engine.
    SaveStore& saves = SaveStore::Of(engine);
    UpgradesDatabase database;
    int32_t notifications = 0;

    // An upgrade of `type` whose stages carry the values 10, 20, 30..., with the saved level
    // `savedLevel` (none: a new save).
    ExampleUpgrade& Add(std::string type, int32_t stages, std::optional<int32_t> savedLevel = {}) {
        auto upgrade = std::make_unique<ExampleUpgrade>();
        upgrade->type = std::move(type);
        for (int32_t i = 0; i < stages; ++i) {
            ExampleUpgradeStage stage;
            // Prices run 100, 200, 300...: the stage at index 1 costs 100 * (1 + 1) = 200.
            stage.price = 100 * (i + 1);
            stage.value = 10.0f * float(i + 1);
            upgrade->upgrades.push_back(stage);
        }
        // Written before Init, so the level is already there when the service binds the save.
        // Without a saved level, Add leaves the store untouched.
        if (savedLevel) saves.Get<UpgradeSave>("upgrades:" + upgrade->type).upgradeLevel = *savedLevel;
        upgrade->OnUpgraded += Delegate<void()>::Bind<&UpgradeScene::OnUpgraded>(this);
        database.upgrades.push_back(std::move(upgrade));
        // Refers to the upgrade itself and not to its unique_ptr, so the reference survives a
        // later Add that makes the vector grow. `upgrade` has been moved from by now, hence
        // back().
        return static_cast<ExampleUpgrade&>(*database.upgrades.back());
    }
    void Init() { UpgradesService::Of(engine).Init(database.Upgrades()); }
    // Reads the level from the store and not through the upgrade, so a test can tell that a change
    // reached the save object.
    int32_t Saved(const std::string& type) { return saves.Get<UpgradeSave>("upgrades:" + type).upgradeLevel; }
    void OnUpgraded() { ++notifications; }
};

TEST(UpgradesTest, TheServiceGivesEachUpgradeTheSaveObjectOfItsTypeName) {
    UpgradeScene scene;
    ExampleUpgrade& speed = scene.Add("Speed", 3, 1);
    ExampleUpgrade& fresh = scene.Add("Magnet", 3);
    // The save already holds 1, but until Init binds it the upgrade reports 0.
    EXPECT_EQ(speed.UpgradeLevel(), 0);  // not bound yet
    scene.Init();

    EXPECT_TRUE(UpgradesService::Of(scene.engine).IsInitialised());
    EXPECT_EQ(speed.SaveKey(), "upgrades:Speed");
    EXPECT_EQ(speed.UpgradeLevel(), 1);
    EXPECT_EQ(fresh.UpgradeLevel(), 0);
    speed.UpgradeStage();
    EXPECT_EQ(scene.Saved("Speed"), 2);
    EXPECT_EQ(scene.Saved("Magnet"), 0);
    // One save object for each of the two types.
    EXPECT_EQ(scene.saves.Snapshot().saveObjects.size(), 2u);
}

TEST(UpgradesTest, EveryUpgradeOperationIsAChangeTheSaveStoreWrites) {
    struct Case {
        const char* name;
        void (*operation)(ExampleUpgrade&);
        int32_t level;
    };
    // Four stages give levels 0 to 3. Starting from 1, the operations end at 2, 0 and 3, so each
    // one really changes the level.
    for (const Case& c : {Case{"UpgradeStage", [](ExampleUpgrade& u) { u.UpgradeStage(); }, 2},
                          Case{"ResetUpgrade", [](ExampleUpgrade& u) { u.ResetUpgrade(); }, 0},
                          Case{"TestMaxUpgrade", [](ExampleUpgrade& u) { u.TestMaxUpgrade(); }, 3}}) {
        SCOPED_TRACE(c.name);
        UpgradeScene scene;
        ExampleUpgrade& upgrade = scene.Add("Speed", 4, 1);
        scene.Init();
        // The seeded level must not count as an unwritten change, or the flag checked after the
        // operation would prove nothing.
        ASSERT_FALSE(scene.saves.HasUnwrittenChanges());
        c.operation(upgrade);
        EXPECT_EQ(scene.Saved("Speed"), c.level);
        EXPECT_TRUE(scene.saves.HasUnwrittenChanges());
    }
}

// A kind that notes what its initialisation found.
class NotingUpgrade : public Upgrade<BaseUpgradeStage> {
public:
    // An unbound upgrade reports level 0, which looks like a real level, so -100 marks an
    // initialisation that ran before the save was bound.
    void Initialise() override { levelsSeen.push_back(HasSave() ? UpgradeLevel() : -100); }
    // A list and not a single value, so that it shows the number of calls too: {1} means one call,
    // with level 1 already bound.
    std::vector<int32_t> levelsSeen;
};

TEST(UpgradesTest, EachUpgradeIsInitialisedOnceItsSaveIsBoundAndASharedTypeIsAnError) {
    UpgradeScene scene;
    scene.saves.Get<UpgradeSave>("upgrades:Shield").upgradeLevel = 1;
    for (int i = 0; i < 2; ++i) {
        auto upgrade = std::make_unique<NotingUpgrade>();
        upgrade->type = "Shield";
        // Three default stages, so that the saved level 1 is within range.
        upgrade->upgrades.resize(3);
        scene.database.upgrades.push_back(std::move(upgrade));
    }
    // Capturing starts before Init, since the shared type is reported while the service
    // initialises.
    LogCapture log;
    scene.Init();

    // Both upgrades read the same save object, so both see level 1; the error does not keep either
    // from being initialised.
    for (const auto& upgrade : scene.database.Upgrades())
        EXPECT_EQ(static_cast<NotingUpgrade&>(*upgrade).levelsSeen, std::vector<int32_t>{1});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[Upgrades] Two upgrades of type Shield share one level"});
}

TEST(UpgradesTest, ASavedLevelOutsideTheStagesIsRepairedToTheLastStageOnce) {
    struct Case {
        int32_t saved;
        int32_t repaired;
        bool logged;
    };
    // Three stages allow levels 0 to 2. 3 is the first level past the end, and -1 also goes to the
    // last stage, not to 0.
    for (const Case& c :
         {Case{5, 2, true}, Case{3, 2, true}, Case{-1, 2, true}, Case{2, 2, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.saved);
        UpgradeScene scene;
        ExampleUpgrade& upgrade = scene.Add("Speed", 3, c.saved);
        scene.Init();
        // Starts after Init, so the expected repair message has to come from the calls below.
        LogCapture log;

        // Comes before the level checks because asking for the current stage is what should
        // trigger the repair. A saved 5 becomes 2, whose stage carries 10 * (2 + 1) = 30.
        EXPECT_EQ(upgrade.GetCurrentStage().value, 10.0f * float(c.repaired + 1));
        EXPECT_EQ(upgrade.UpgradeLevel(), c.repaired);
        EXPECT_EQ(scene.Saved("Speed"), c.repaired);
        // A second request finds the level in range, so the message must still appear just once.
        upgrade.GetCurrentStage();
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{kRepairMessage} : std::vector<std::string>{};
        EXPECT_EQ(log.Messages(), expected);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(scene.notifications, 0);
    }
}

TEST(UpgradesTest, UpgradingClimbsOneStageAtATimeAndStopsSilentlyAtTheLast) {
    UpgradeScene scene;
    ExampleUpgrade& upgrade = scene.Add("Speed", 3);
    scene.Init();
    LogCapture log;

    // A new save starts at level 0, so the next stage is index 1 with the value 20. The ASSERT
    // guards the dereference that follows.
    ASSERT_NE(upgrade.GetNextStage(), nullptr);
    EXPECT_EQ(upgrade.GetNextStage()->value, 20.0f);
    upgrade.UpgradeStage();
    EXPECT_EQ(upgrade.UpgradeLevel(), 1);
    EXPECT_EQ(scene.notifications, 1);
    upgrade.TestUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    EXPECT_EQ(scene.notifications, 2);

    EXPECT_EQ(upgrade.GetNextStage(), nullptr);
    // At the last stage both calls leave the level, the notification count and the log as they
    // were.
    upgrade.UpgradeStage();
    upgrade.TestUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    EXPECT_EQ(scene.notifications, 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(UpgradesTest, ResetAndMaxSetTheLevelAndAlwaysNotify) {
    UpgradeScene scene;
    ExampleUpgrade& upgrade = scene.Add("Speed", 4, 1);
    scene.Init();

    // Unlike UpgradeStage, these operations notify even when the level stays the same, so the
    // count rises with each call: 1, 2, 3, 4.
    upgrade.TestMaxUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 3);
    EXPECT_EQ(scene.notifications, 1);
    upgrade.TestMaxUpgrade();  // already there
    EXPECT_EQ(upgrade.UpgradeLevel(), 3);
    EXPECT_EQ(scene.notifications, 2);

    upgrade.ResetUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 0);
    EXPECT_EQ(scene.Saved("Speed"), 0);
    EXPECT_EQ(scene.notifications, 3);
    upgrade.ResetUpgrade();  // already there
    EXPECT_EQ(scene.notifications, 4);
}

TEST(UpgradesTest, StagesAreFoundByIndexOnlyInsideTheList) {
    UpgradeScene scene;
    ExampleUpgrade& upgrade = scene.Add("Speed", 3);
    scene.Init();
    // -1 and 3 are the nearest indices outside a list of three. Both give null; the index is not
    // clamped to a stage.
    EXPECT_EQ(upgrade.GetStage(-1), nullptr);
    EXPECT_EQ(upgrade.GetStage(3), nullptr);
    ASSERT_NE(upgrade.GetStage(2), nullptr);
    EXPECT_EQ(upgrade.GetStage(2)->value, 30.0f);

    const std::vector<const BaseUpgradeStage*> stages = upgrade.Upgrades();
    ASSERT_EQ(stages.size(), 3u);
    // Compares addresses: the list points at the upgrade's own stages, not at copies.
    EXPECT_EQ(stages[1], upgrade.GetStage(1));
    EXPECT_EQ(stages[1]->Price(), 200);
}

TEST(UpgradesTest, TestInfoLogsTheTypeAndLevel) {
    UpgradeScene scene;
    ExampleUpgrade& upgrade = scene.Add("Upgrade", 3, 2);
    scene.Init();
    LogCapture log;
    upgrade.TestInfo();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Upgrade: 2"});
}

TEST(UpgradesTest, ChangingTheLevelBeforeTheServiceBindsTheSaveIsAFault) {
    // Init is left out on purpose. Reading the level unbound gives 0, but changing it throws, and
    // the count of 0 shows that no notification went out first.
    UpgradeScene scene;
    ExampleUpgrade& upgrade = scene.Add("Speed", 3);
    EXPECT_THROW(upgrade.UpgradeStage(), std::logic_error);
    EXPECT_EQ(scene.notifications, 0);
}

}  // namespace
}  // namespace Kelvane::Upgrades
