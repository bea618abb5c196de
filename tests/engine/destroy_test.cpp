/*
 * Checks that destroying objects leaves the rest of an engine intact: its component walks, its
 * lookup by name and its creation and sibling order. Destroy takes effect in the next Step, so the
 * tests destroy first, step once, and then read the journal, Find, ObjectCount or the children.
 * Two small components act from inside the removal itself, one by adding components to its own
 * object and one by destroying a second object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

using Testing::Journal;
using Testing::LifecycleProbe;

// Adds components to its own object from a lifecycle call, as the first tween on an object
// adds the tween service's lifetime link.
class AddsComponents : public Component {
public:
    enum class When : int32_t { OnDisable, OnDestroy };
    AddsComponents(Journal& journal, When when) : journal_(journal), when_(when) {}

protected:
    void OnDisable() override {
        if (when_ == When::OnDisable) AddSome();
    }
    void OnDestroy() override {
        if (when_ == When::OnDestroy) AddSome();
    }

private:
    void AddSome() {
        // Sixteen additions in a row make a list with some spare capacity grow too. The probes
        // write to the shared journal as "added", so a single wake among them would break the
        // exact comparison in the test.
        for (int i = 0; i < 16; ++i) GetSceneObject().AddComponent<LifecycleProbe>(journal_, "added");
    }
    Journal& journal_;
    When when_;
};

class DestroyAddingTest : public ::testing::TestWithParam<AddsComponents::When> {};

TEST_P(DestroyAddingTest, ComponentsAddedWhileAnObjectGoesNeverWakeAndTheOthersStillHearTheirCalls) {
    Journal j;
    Engine engine;
    SceneObject& coin = engine.CreateObject("coin");
    coin.AddComponent<AddsComponents>(j, GetParam());
    // Added second, so the engine still has this probe to visit when the component before it makes
    // the list grow.
    coin.AddComponent<LifecycleProbe>(j, "after");
    engine.Step(0.1f);
    // Drops the probe's Awake, OnEnable and Start, which leaves only the calls caused by the
    // removal.
    j.clear();
    engine.Destroy(coin);
    engine.Step(0.1f);  // AddressSanitizer reports a walk over a component list that grew
    EXPECT_EQ(j, (Journal{"after.OnDisable", "after.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Calls, DestroyAddingTest,
                         ::testing::Values(AddsComponents::When::OnDisable, AddsComponents::When::OnDestroy),
                         [](const auto& info) {
                             // The returned text becomes the suffix of the test's name, so it has
                             // to differ for each parameter.
                             return info.param == AddsComponents::When::OnDisable ? "OnDisable" : "OnDestroy";
                         });

TEST(Destroy, FindReturnsTheEarliestCreatedOfTwoNamesakesAfterAnUnrelatedDestroy) {
    Engine engine;
    SceneObject& coin = engine.CreateObject("Coin");
    SceneObject& first = engine.CreateObject("Cart");
    SceneObject& second = engine.CreateObject("Cart");
    engine.Destroy(coin);
    engine.Step(0.1f);
    // With coin gone, a removal that moved the last object into the gap would leave second ahead
    // of first, and Find would return the wrong cart.
    EXPECT_EQ(engine.Find("Cart"), &first);
    engine.Destroy(first);
    engine.Step(0.1f);
    EXPECT_EQ(engine.Find("Cart"), &second);
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

// Destroys another object from its OnDestroy: that one goes in the same removal.
class TakesAlong : public Component {
public:
    // Has to be set before the owner is removed, because OnDestroy dereferences it without a
    // check.
    SceneObject* other = nullptr;

protected:
    void OnDestroy() override { GetEngine().Destroy(*other); }
};

TEST(Destroy, SurvivorsKeepTheirCreationAndSiblingOrder) {
    Engine engine;
    SceneObject& board = engine.CreateObject("Board");
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(&engine.CreateObject("Cell" + std::to_string(i), &board));
    // Shares its name with the namesake below and is created earlier, so Find("Cell") can return
    // the namesake only once this one has gone with its parent.
    engine.CreateObject("Cell", cells[2]);  // destroyed with its parent
    SceneObject& namesake = engine.CreateObject("Cell");
    cells[1]->AddComponent<TakesAlong>().other = cells[6];
    engine.Destroy(*cells[1]);
    engine.Destroy(*cells[2]);
    engine.Destroy(*cells[4]);
    engine.Step(0.1f);

    std::vector<std::string> children;
    for (size_t i = 0; i < board.ChildCount(); ++i) children.push_back(board.GetChild(i).Name());
    EXPECT_EQ(children, (std::vector<std::string>{"Cell0", "Cell3", "Cell5", "Cell7"}));
    EXPECT_EQ(engine.Find("Cell"), &namesake);
    // Eleven objects were created: the board, eight cells, the nested Cell and the namesake. Cells
    // 1, 2 and 4 go by request, cell 6 through TakesAlong and the nested one with cell 2, which
    // leaves six.
    EXPECT_EQ(engine.ObjectCount(), 6u);
}

}  // namespace
}  // namespace Kelvane
