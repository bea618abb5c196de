// A scene's one-of-a-kind components are found through their own engine, and a replaced one
// leaving does not take its successor with it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"

namespace Kelvane {
namespace {

class Controller : public Component {
public:
    static Controller* Find(Engine& engine) { return SceneInstances::Of(engine).Find<Controller>(); }

protected:
    void Awake() override { SceneInstances::Of(GetEngine()).Register(*this); }
    void OnDestroy() override { SceneInstances::Of(GetEngine()).Unregister(*this); }
};

TEST(SceneInstances, EachEngineFindsItsOwnAndANewerOneReplacesAnOlder) {
    Engine first, second;
    EXPECT_EQ(Controller::Find(first), nullptr);
    EXPECT_THROW(SceneInstances::Of(first).Get<Controller>("Controller"), std::logic_error);

    Controller& a = first.CreateObject("a").AddComponent<Controller>();
    Controller& b = second.CreateObject("b").AddComponent<Controller>();
    EXPECT_EQ(Controller::Find(first), &a);
    EXPECT_EQ(Controller::Find(second), &b);

    // A newer controller in the first scene replaces the older; the older going leaves it.
    Controller& newer = first.CreateObject("newer").AddComponent<Controller>();
    EXPECT_EQ(Controller::Find(first), &newer);
    first.Destroy(a.GetSceneObject());
    first.Step(0.016f);
    EXPECT_EQ(Controller::Find(first), &newer);
    EXPECT_EQ(&SceneInstances::Of(first).Get<Controller>("Controller"), &newer);

    first.Destroy(newer.GetSceneObject());
    first.Step(0.016f);
    EXPECT_EQ(Controller::Find(first), nullptr);
    EXPECT_EQ(Controller::Find(second), &b);
}

}  // namespace
}  // namespace Kelvane
