/*
 * Checks how a skin turns its scenery templates into the pool registered as "EnvPool", hands
 * pieces out and takes them back, and what becomes of that pool when a second skin arrives. Each
 * test makes its skins through MakeSkin and then inspects the pool, through the skin or the
 * registry.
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

// The build function adds nothing, so a piece is a bare object told apart by its name alone.
ObjectTemplate Piece(std::string name) {
    return {std::move(name), [](SceneObject&) {}};
}

class SkinTest : public ActorsTest {
protected:
    EnvironmentSkinBehavior& MakeSkin(std::vector<ObjectTemplate> pieces) {
        EnvironmentSkinBehavior& skin = engine.CreateObject("Skin").AddComponent<EnvironmentSkinBehavior>();
        // The templates must be set before Initialise, which builds the pool from them.
        skin.environmentPieces = std::move(pieces);
        skin.Initialise();
        return skin;
    }
};

TEST_F(SkinTest, ASkinWithoutSceneryGivesAnEmptyPoolAndNoPieces) {
    // Captures from before the skin is made, so errors logged during its setup count too.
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
    // The weights add up to 100: 100 / 3 is 33 with 1 left over, which goes to the first entry.
    EXPECT_EQ(pool.Entries()[0].weight, 34);
    EXPECT_EQ(pool.Entries()[1].weight, 33);
    EXPECT_EQ(pool.Entries()[2].weight, 33);
    EXPECT_EQ(pool.Entries()[1].objectTemplate.name, "Tree");
    EXPECT_EQ(pool.Count(), 6u);

    std::set<std::string> kinds;
    // Twelve requests against six pooled objects, with none returned in between, force the pool to
    // make more.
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
    // Returning only switches the piece off; it stays under the cell it was placed on.
    EXPECT_EQ(piece->Parent(), &cell);
    EXPECT_EQ(skin.environmentPool->ActiveCount(), 0u);
}

TEST_F(SkinTest, ANewSkinReplacesTheOldSkinsPool) {
    EnvironmentSkinBehavior& first = MakeSkin({Piece("Rock")});
    EnvironmentSkinBehavior& second = MakeSkin({Piece("Cactus")});
    EXPECT_EQ(PoolRegistry::Of(engine).GetPool("EnvPool"), second.environmentPool);
    // The old pool is empty at once, although its objects last until the end of the frame.
    EXPECT_EQ(first.environmentPool->Count(), 0u);
    // Taken before the frame ends, to show that clearing away the old pieces does not touch it.
    SceneObject* piece = second.GetEnvironmentObject();
    ASSERT_NE(piece, nullptr);
    Step(2, 0.02f);  // the old skin's pieces go at the end of the frame, the new ones stay
    EXPECT_EQ(piece->Name(), "Cactus");
    EXPECT_TRUE(piece->ActiveSelf());
}

}  // namespace
}  // namespace Kelvane::Dunmoor
