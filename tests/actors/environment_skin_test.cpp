/*
 * Checks how a scenery skin turns its list of piece templates into the pool registered as
 * "EnvPool", and which skin counts as live for an engine. MakeSkin fills in the pieces and then
 * initialises the skin; pieces are drawn with GetEnvironmentObject and handed back together. Both
 * the registry entry and the live skin belong to one engine and pass to the skin initialised last.
 * Destruction needs frames to finish, so checks on destroyed objects follow a Step.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/log_capture.h"
#include "actor_fixtures.h"
#include "actors/environment_skin_behavior.h"
#include "platform/framework/pool/object_pool.h"
#include "platform/framework/pool/pool_registry.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;

// The empty builder leaves the object with just its name, which is how the checks tell the
// template a drawn piece came from.
ObjectTemplate Piece(std::string name) {
    return {std::move(name), [](SceneObject&) {}};
}

class SkinTest : public ActorsTest {
protected:
    // The pieces must be assigned before Initialise, which builds the pool from them. The engine's
    // object holds the skin, so the reference lasts until that object is destroyed.
    EnvironmentSkinBehavior& MakeSkin(std::vector<ObjectTemplate> pieces) {
        EnvironmentSkinBehavior& skin = engine.CreateObject("Skin").AddComponent<EnvironmentSkinBehavior>();
        skin.environmentPieces = std::move(pieces);
        skin.Initialise();
        return skin;
    }
};

TEST_F(SkinTest, ASkinWithoutSceneryGivesAnEmptyPoolAndNoPieces) {
    // Captures from before the skin is made, so an error logged while it initialises is seen too.
    LogCapture log;
    EnvironmentSkinBehavior& skin = MakeSkin({});
    EXPECT_FALSE(skin.HasPieces());
    ASSERT_NE(skin.environmentPool, nullptr);
    EXPECT_EQ(PoolRegistry::Of(engine).GetPool("EnvPool"), skin.environmentPool);
    EXPECT_TRUE(skin.environmentPool->Entries().empty());
    EXPECT_EQ(skin.GetEnvironmentObject(), nullptr);
    EXPECT_EQ(skin.environmentPool->Count(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SkinTest, ThePoolHoldsTwoOfEachTemplateWithTheWeightsSpreadAndGrows) {
    EnvironmentSkinBehavior& skin = MakeSkin({Piece("Rock"), Piece("Tree"), Piece("Bush")});
    const ObjectPool& pool = *skin.environmentPool;
    EXPECT_EQ(pool.Name(), "EnvPool");
    EXPECT_EQ(pool.Container(), nullptr);
    ASSERT_EQ(pool.Entries().size(), 3u);
    // A total of 100 split three ways gives 33 each, and the 1 left over goes to the first entry.
    EXPECT_EQ(pool.Entries()[0].weight, 34);
    EXPECT_EQ(pool.Entries()[1].weight, 33);
    EXPECT_EQ(pool.Entries()[2].weight, 33);
    EXPECT_EQ(pool.Entries()[1].objectTemplate.name, "Tree");
    EXPECT_EQ(pool.Count(), 6u);

    std::set<std::string> kinds;
    // Twelve draws with no return are twice the six pieces made up front, so the pool has to grow
    // rather than give null.
    for (int i = 0; i < 12; ++i) {
        SceneObject* piece = skin.GetEnvironmentObject();
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->ActiveSelf());
        kinds.insert(piece->Name());
    }
    EXPECT_EQ(pool.ActiveCount(), 12u);
    EXPECT_EQ(kinds, (std::set<std::string>{"Rock", "Tree", "Bush"}));
}

TEST_F(SkinTest, ReturningEveryPieceLeavesTheirParents) {
    EnvironmentSkinBehavior& skin = MakeSkin({Piece("Rock")});
    SceneObject& cell = engine.CreateObject("Cell");
    SceneObject* piece = skin.GetEnvironmentObject();
    ASSERT_NE(piece, nullptr);
    piece->SetParent(&cell);
    skin.ReturnToPoolEveryting();
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_EQ(piece->Parent(), &cell);
    EXPECT_EQ(skin.environmentPool->ActiveCount(), 0u);
}

TEST_F(SkinTest, ANewSkinReplacesTheOldSkinsPool) {
    EnvironmentSkinBehavior& first = MakeSkin({Piece("Rock")});
    EnvironmentSkinBehavior& second = MakeSkin({Piece("Cactus")});
    EXPECT_EQ(PoolRegistry::Of(engine).GetPool("EnvPool"), second.environmentPool);
    // The replaced pool is emptied at once, yet the first skin's pointer to it can still be read.
    EXPECT_EQ(first.environmentPool->Count(), 0u);
    SceneObject* piece = second.GetEnvironmentObject();
    ASSERT_NE(piece, nullptr);
    Step(2, 0.02f);  // the old skin's pieces go at the end of the frame, the new ones stay
    EXPECT_EQ(piece->Name(), "Cactus");
    EXPECT_TRUE(piece->ActiveSelf());
}

TEST_F(SkinTest, TheSkinInitialisedLastIsLiveUntilItsObjectGoes) {
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), nullptr);
    // Made but not yet initialised: not live.
    EnvironmentSkinBehavior& made = engine.CreateObject("Skin").AddComponent<EnvironmentSkinBehavior>();
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), nullptr);
    made.Initialise();
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), &made);

    // A newer skin takes over; the old one going leaves it live.
    EnvironmentSkinBehavior& newer = MakeSkin({Piece("Cactus")});
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), &newer);
    engine.Destroy(made.GetSceneObject());
    Step(1, 0.02f);
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), &newer);

    // A skin of another engine's scene is never this one's.
    Engine other;
    EnvironmentSkinBehavior& elsewhere = other.CreateObject("Skin").AddComponent<EnvironmentSkinBehavior>();
    elsewhere.Initialise();
    EXPECT_EQ(EnvironmentSkinBehavior::Live(other), &elsewhere);
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), &newer);

    engine.Destroy(newer.GetSceneObject());
    Step(1, 0.02f);
    EXPECT_EQ(EnvironmentSkinBehavior::Live(engine), nullptr);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
