#include <gtest/gtest.h>

#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

class Toucher : public Component {
public:
    std::vector<std::string> touched;  // tags of the other side
    bool disableOnTouch = false;
    void OnContactEnter(Collider& other) override {
        touched.push_back(other.sceneObject().Tag());
        if (disableOnTouch) sceneObject().SetActive(false);
    }
};

TEST(Contacts, EnterIsReportedOncePerTouchToBothSides) {
    Engine engine;
    SceneObject& cart = engine.CreateObject("cart");
    cart.SetTag("Player");
    cart.AddComponent<Collider>().radius = 0.3f;
    Toucher& cartSide = cart.AddComponent<Toucher>();

    SceneObject& gold = engine.CreateObject("gold");
    gold.SetTag("Gold");
    gold.transform().SetPosition({2, 0, 0});
    Collider& box = gold.AddComponent<Collider>();
    box.shape = Collider::Shape::Box;
    box.halfExtents = Vec3(0.25f);
    Toucher& goldSide = gold.AddComponent<Toucher>();
    goldSide.disableOnTouch = true;  // a collected bar hides at once

    SceneObject& marker = engine.CreateObject("marker");
    marker.SetTag("PathHighlight");
    marker.transform().SetPosition({4, 0, 0});
    marker.AddComponent<Collider>().radius = 0.2f;
    Toucher& markerSide = marker.AddComponent<Toucher>();

    for (float x = 0.0f; x <= 4.01f; x += 0.25f) {
        cart.transform().SetPosition({x, 0, 0});
        engine.Step(0.1f);
    }
    EXPECT_EQ(cartSide.touched, (std::vector<std::string>{"Gold", "PathHighlight"}));
    EXPECT_EQ(goldSide.touched, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(markerSide.touched, (std::vector<std::string>{"Player"}));

    // Leaving and coming back is a new touch.
    cart.transform().SetPosition({10, 0, 0});
    engine.Step(0.1f);
    cart.transform().SetPosition({4, 0, 0});
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(markerSide.touched.size(), 2u);
}

}  // namespace
}  // namespace Kelvane
