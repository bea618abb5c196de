/*
 * Fixes the contract between the engine and its components: when Awake, OnEnable, Start, Update,
 * OnDisable and OnDestroy come, and in which order across a tree. Probes write their calls to a
 * journal that the tests compare exactly and clear between phases. Waking and activity changes
 * show in the journal at once, while Start, Update and removal need a Step. Templates and objects
 * created in the middle of a frame are checked against the same rules.
 */
#include <gtest/gtest.h>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

using Testing::Journal;
using Testing::LifecycleProbe;

TEST(Lifecycle, FixedOrderFromCreationToDestruction) {
    Journal j;
    Engine engine;
    SceneObject& o = engine.CreateObject("o");
    LifecycleProbe& a = o.AddComponent<LifecycleProbe>(j, "a");
    o.AddComponent<LifecycleProbe>(j, "b");
    // Each component wakes and is enabled inside its own AddComponent, so a has both calls before
    // b exists.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
    EXPECT_EQ(a.updates, 1);  // Start and Update in the same first frame
    j.clear();
    engine.Destroy(o);
    EXPECT_TRUE(j.empty());  // at the end of the frame, not at once
    engine.Step(0.1f);
    // The removal makes two passes: every component hears OnDisable before the first one hears
    // OnDestroy.
    EXPECT_EQ(j, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Lifecycle, PooledObjectsGetOneEnableOrDisablePerChangeDownTheTree) {
    Journal j;
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& child = engine.CreateObject("child", &root);
    SceneObject& grandchild = engine.CreateObject("grandchild", &child);
    root.AddComponent<LifecycleProbe>(j, "root");
    child.AddComponent<LifecycleProbe>(j, "child");
    LifecycleProbe& g = grandchild.AddComponent<LifecycleProbe>(j, "grandchild");
    engine.Step(0.1f);
    j.clear();

    // Back into the pool: the whole tree is disabled once, parent first.
    root.SetActive(false);
    // The repeated call changes nothing, so it must not add a second round of OnDisable.
    root.SetActive(false);
    EXPECT_EQ(j, (Journal{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    j.clear();

    // A child switched off inside the inactive tree hears nothing now, and stays off.
    child.SetActive(false);
    EXPECT_TRUE(j.empty());
    root.SetActive(true);
    // The child's own flag is off, which also keeps the grandchild silent although its own flag
    // was never cleared.
    EXPECT_EQ(j, (Journal{"root.OnEnable"}));
    j.clear();
    child.SetActive(true);
    EXPECT_EQ(j, (Journal{"child.OnEnable", "grandchild.OnEnable"}));

    // Start ran once, before any Update; reuse does not repeat it.
    const int updatesBefore = g.updates;
    engine.Step(0.1f);
    EXPECT_EQ(g.updates, updatesBefore + 1);
    // The journal still holds everything since the child came back, so a repeated Start would be
    // counted here.
    EXPECT_EQ(std::count(j.begin(), j.end(), "grandchild.Start"), 0);
}

TEST(Lifecycle, InactiveObjectsWakeOnFirstActivationAndDisabledComponentsSkipUpdates) {
    Journal j;
    Engine engine;
    SceneObject& o = engine.CreateObject("o");
    // Switched off before the component is added, which postpones Awake as well as OnEnable until
    // the first activation.
    o.SetActive(false);
    LifecycleProbe& p = o.AddComponent<LifecycleProbe>(j, "p");
    engine.Step(0.1f);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(p.updates, 1);
    // This disables the component alone; its object stays active, and the next step leaves the
    // update count at 1.
    p.SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(j.back(), "p.OnDisable");
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Journal j;
    Engine engine;
    SceneObject& pool = engine.CreateObject("pool");
    pool.SetActive(false);
    SceneObject& piece = engine.CreateObject("piece");
    piece.AddComponent<LifecycleProbe>(j, "piece");
    j.clear();
    piece.SetParent(&pool);
    EXPECT_EQ(j, (Journal{"piece.OnDisable"}));
    // The piece keeps its own active flag. Only the combined state, which includes the parents,
    // has turned false, and that change is what raised OnDisable.
    EXPECT_TRUE(piece.ActiveSelf());
    EXPECT_FALSE(piece.ActiveInHierarchy());
}

TEST(Lifecycle, ComponentsWithoutAFrameStepAreSkippedButStillStart) {
    struct Marker : Component {
        int starts = 0, updates = 0;
        // Opts out in the constructor, before the first frame can reach the component. Only Update
        // is affected: after two steps Start has run once and Update not at all.
        Marker() { SkipUpdates(); }
        void Start() override { ++starts; }
        void Update() override { ++updates; }
    };
    Engine engine;
    Marker& m = engine.CreateObject("marker").AddComponent<Marker>();
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(m.updates, 0);
}

// A component whose Awake reads a field the template sets after adding it.
class Wired : public Component {
public:
    SceneObject* target = nullptr;
    bool sawTarget = false;

protected:
    // Records whether the field was already set at this moment, which tells a postponed Awake from
    // one that runs inside AddComponent.
    void Awake() override { sawTarget = target != nullptr; }
};

TEST(Templates, CopiesCarryTheTemplatesNameAndWakeOnceBuilt) {
    Journal j;
    Engine engine;
    // The builder runs again for each copy and captures the journal and the engine by reference,
    // so both have to outlive the last Instantiate.
    const ObjectTemplate& cell = engine.RegisterTemplate({"Cell", [&](SceneObject& root) {
        Wired& w = root.AddComponent<Wired>();
        SceneObject& rails = engine.CreateObject("Rails", &root);
        rails.AddComponent<LifecycleProbe>(j, "rails");
        // Assigned after AddComponent has returned. The copy sees its target in Awake only because
        // waking waits until the builder is done.
        w.target = &rails;
    }});
    SceneObject& parent = engine.CreateObject("Board");
    SceneObject& a = engine.Instantiate(cell, &parent);
    SceneObject& b = engine.Instantiate(*engine.FindTemplate("Cell"));
    EXPECT_EQ(a.Name(), "Cell");
    EXPECT_EQ(b.Name(), "Cell");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Parent(), &parent);
    EXPECT_TRUE(a.GetComponent<Wired>()->sawTarget);
    ASSERT_NE(a.FindChild("Rails"), nullptr);
    EXPECT_NE(a.FindChild("Rails"), b.FindChild("Rails"));
    // Two copies were built, and the rails of each woke exactly once.
    EXPECT_EQ(j, (Journal{"rails.Awake", "rails.OnEnable", "rails.Awake", "rails.OnEnable"}));
    EXPECT_EQ(engine.FindTemplate("Missing"), nullptr);
    // The search descends from the board through copy a to its rails. Copy b has no parent here,
    // so its probe cannot be the one found.
    EXPECT_EQ(parent.GetComponentInChildren<LifecycleProbe>(), a.FindChild("Rails")->GetComponent<LifecycleProbe>());
}

TEST(Lifecycle, ObjectsCreatedOrDestroyedDuringAFrameAreHandledAtItsEdges) {
    Journal j;
    Engine engine;
    struct Spawner : Component {
        Journal* j = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            SceneObject& o = GetEngine().CreateObject("spawned");
            o.AddComponent<LifecycleProbe>(*j, "spawned");
            // The spawner destroys its own object while its Update is still running, which works
            // because the removal waits for the end of the frame.
            GetEngine().Destroy(GetSceneObject());
        }
    };
    engine.CreateObject("spawner").AddComponent<Spawner>().j = &j;
    engine.Step(0.1f);
    // The new object woke at once but missed the Start pass of this frame, so its Start has to
    // wait for the next step.
    EXPECT_EQ(j, (Journal{"spawned.Awake", "spawned.OnEnable"}));
    // The spawner is gone and the spawned object remains.
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_EQ(engine.Find("spawner"), nullptr);
    engine.Step(0.1f);
    EXPECT_EQ(j.back(), "spawned.Start");
}

}  // namespace
}  // namespace Kelvane
