#include <gtest/gtest.h>

#include <stdexcept>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

using Testing::Journal;
using Testing::LifecycleProbe;

// A component whose set-up finds its template broken.
class BrokenAwake : public Component {
protected:
    void Awake() override { throw std::runtime_error("a field the template should set is empty"); }
};

TEST(BuildScope, AnAwakeThatThrowsWhileInstantiatingReachesTheCallerAndTheCopyGoes) {
    Journal j;
    Engine engine;
    const ObjectTemplate& broken = engine.RegisterTemplate({"Broken", [&](SceneObject& root) {
        root.AddComponent<LifecycleProbe>(j, "first");
        root.AddComponent<BrokenAwake>();
        engine.CreateObject("Child", &root).AddComponent<LifecycleProbe>(j, "child");
    }});
    EXPECT_THROW(engine.Instantiate(broken), std::runtime_error);
    EXPECT_EQ(j, (Journal{"first.Awake", "first.OnEnable"}));

    // The build is over: what is added now wakes at once.
    engine.CreateObject("later").AddComponent<LifecycleProbe>(j, "later");
    EXPECT_EQ(j.back(), "later.OnEnable");
    j.clear();
    engine.Step(0.1f);  // the half-built copy lives to the end of the frame, as any destroyed object
    EXPECT_EQ(j, (Journal{"first.Start", "later.Start", "first.OnDisable", "first.OnDestroy"}));
    EXPECT_EQ(engine.Find("Broken"), nullptr);
    EXPECT_EQ(engine.Find("Child"), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST(BuildScope, ATemplateThatThrowsWhileBuildingWakesNothingItMade) {
    Journal j;
    Engine engine;
    const ObjectTemplate& broken = engine.RegisterTemplate({"Broken", [&](SceneObject& root) {
        root.AddComponent<LifecycleProbe>(j, "root");
        throw std::runtime_error("no such mesh");
    }});
    EXPECT_THROW(engine.Instantiate(broken), std::runtime_error);
    engine.Step(0.1f);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(BuildScope, ComponentsWaitForTheOutermostScopeWhoseCloseReportsAnAwakeThatThrows) {
    Journal j;
    Engine engine;
    const ObjectTemplate& broken = engine.RegisterTemplate({"Broken", [&](SceneObject& root) {
        root.AddComponent<BrokenAwake>();
    }});
    // As a pool grows inside a scene that is being built.
    Engine::BuildScope scene(engine);
    engine.CreateObject("board").AddComponent<LifecycleProbe>(j, "board");
    SceneObject& copy = engine.Instantiate(broken);  // the inner scope closes without waking anyone
    EXPECT_EQ(&copy, engine.Find("Broken"));
    EXPECT_TRUE(j.empty());
    EXPECT_THROW(scene.Close(), std::runtime_error);
    EXPECT_EQ(j, (Journal{"board.Awake", "board.OnEnable"}));
    scene.Close();  // closing again does nothing
    engine.CreateObject("later").AddComponent<LifecycleProbe>(j, "later");
    EXPECT_EQ(j.back(), "later.OnEnable");
}

TEST(BuildScope, AScopeLeftByAnExceptionLeavesTheOuterBuildToWakeOnlyItsOwnComponents) {
    Journal j;
    Engine engine;
    Engine::BuildScope outer(engine);
    SceneObject& kept = engine.CreateObject("kept");
    kept.AddComponent<LifecycleProbe>(j, "kept");
    SceneObject* failed = nullptr;
    try {
        Engine::BuildScope inner(engine);
        failed = &engine.CreateObject("failed");
        failed->AddComponent<LifecycleProbe>(j, "failed");
        throw std::runtime_error("bad layout");
    } catch (const std::runtime_error&) {
    }
    outer.Close();
    EXPECT_EQ(j, (Journal{"kept.Awake", "kept.OnEnable"}));
    // What the failed build made sleeps until its object is next switched on.
    failed->SetActive(false);
    failed->SetActive(true);
    EXPECT_EQ(j.back(), "failed.OnEnable");
}

}  // namespace
}  // namespace Kelvane
