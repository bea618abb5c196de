/*
 * Places volumes in an Engine, steps it and checks which OnContactEnter calls result. Contacts are
 * worked out during Step from where the volumes are then, so a move counts only once a step
 * follows it. A pair is told when its touch begins and stays silent while it lasts; moving apart
 * or disabling a volume ends it. One helper component lists tags per object, to check each side on
 * its own, and the other writes to a shared journal, to check the order across objects.
 */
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
        // The tag is noted before the object may switch itself off, so the touch that hides it is
        // still recorded.
        touched.push_back(other.GetSceneObject().Tag());
        if (disableOnTouch) GetSceneObject().SetActive(false);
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
    gold.GetTransform().SetPosition({2, 0, 0});
    Collider& box = gold.AddComponent<Collider>();
    // Shape and size are set after the collider was added; this works because they are read when a
    // step looks for contacts.
    box.shape = Collider::Shape::Box;
    box.halfExtents = Vec3(0.25f);
    Toucher& goldSide = gold.AddComponent<Toucher>();
    goldSide.disableOnTouch = true;  // a collected bar hides at once

    SceneObject& marker = engine.CreateObject("marker");
    marker.SetTag("PathHighlight");
    marker.GetTransform().SetPosition({4, 0, 0});
    marker.AddComponent<Collider>().radius = 0.2f;
    Toucher& markerSide = marker.AddComponent<Toucher>();

    // Seventeen positions from 0 to 4, the bound lying just past 4 to include the last. The cart
    // first meets the gold at 1.5, where the gap of 0.5 is less than 0.3 + 0.25. It overlaps the
    // marker at both 3.75 and 4, which must still give one entry.
    for (float x = 0.0f; x <= 4.01f; x += 0.25f) {
        cart.GetTransform().SetPosition({x, 0, 0});
        engine.Step(0.1f);
    }
    EXPECT_EQ(cartSide.touched, (std::vector<std::string>{"Gold", "PathHighlight"}));
    EXPECT_EQ(goldSide.touched, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(markerSide.touched, (std::vector<std::string>{"Player"}));

    // Leaving and coming back is a new touch.
    cart.GetTransform().SetPosition({10, 0, 0});
    // The engine needs a step with the cart away to see that the touch has ended.
    engine.Step(0.1f);
    cart.GetTransform().SetPosition({4, 0, 0});
    engine.Step(0.1f);
    // A second step in the same place adds nothing, so the marker's total is 2 and not 3.
    engine.Step(0.1f);
    EXPECT_EQ(markerSide.touched.size(), 2u);
}

// Sets both measures so that one size serves either shape: the radius of a sphere, or half the
// edge of a box.
Collider& AddVolume(SceneObject& object, Collider::Shape shape, float size) {
    Collider& collider = object.AddComponent<Collider>();
    collider.shape = shape;
    collider.radius = size;
    collider.halfExtents = Vec3(size);
    return collider;
}

TEST(Contacts, VolumesTouchWhereTheirShapesMeetInTheWorld) {
    using S = Collider::Shape;
    // Sizes are chosen close to the limit: radii 0.3 and 0.2 touch at 0.49 and not at 0.51. On the
    // diagonal, 0.8 along both axes is about 1.13 apart, more than the radii's sum of 1, though
    // each axis alone would pass. At the box's corner, a centre at 0.7 is 0.45 past the corner on
    // both axes, about 0.64 away and out of reach of 0.5; at 0.55 it is about 0.42 away and
    // touches.
    const struct {
        const char* name;
        S shapeA;
        float sizeA;
        S shapeB;
        float sizeB;
        // Offset from the first volume in world space, not a position under the board.
        Vec3 positionB;
        bool touch;
    } cases[] = {
        {"spheres overlapping by a hair", S::Sphere, 0.3f, S::Sphere, 0.2f, {0.49f, 0, 0}, true},
        {"spheres just apart along x", S::Sphere, 0.3f, S::Sphere, 0.2f, {-0.51f, 0, 0}, false},
        {"spheres just apart along z", S::Sphere, 0.3f, S::Sphere, 0.2f, {0, 0, 0.51f}, false},
        {"spheres apart on the diagonal", S::Sphere, 0.5f, S::Sphere, 0.5f, {0.8f, 0, 0.8f}, false},
        {"boxes face to face", S::Box, 0.25f, S::Box, 0.25f, {0, 0.49f, 0}, true},
        {"boxes level in x, apart in y", S::Box, 0.25f, S::Box, 0.25f, {0.1f, 0.6f, 0}, false},
        {"sphere off the box's corner", S::Box, 0.25f, S::Sphere, 0.5f, {0.7f, 0, 0.7f}, false},
        {"sphere on the box's corner", S::Box, 0.25f, S::Sphere, 0.5f, {0.55f, 0, 0.55f}, true},
        {"sphere inside the box", S::Sphere, 0.1f, S::Box, 2.0f, {0.5f, -0.5f, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject& a = engine.CreateObject("a");
        a.GetTransform().SetPosition({3, 1, 2});
        AddVolume(a, c.shapeA, c.sizeA);
        Toucher& heard = a.AddComponent<Toucher>();
        // The second volume sits under a turned, scaled board: only its world position counts.
        SceneObject& board = engine.CreateObject("board");
        board.GetTransform().SetPosition({1, 1, 1});
        board.GetTransform().SetEulerAngles({0, 90, 0});
        // The scale must not enlarge the volume: doubling the 0.2 radius would make the spheres at
        // 0.51 touch.
        board.GetTransform().SetLocalScale(Vec3(2));
        SceneObject& b = engine.CreateObject("b", &board);
        b.SetTag("B");
        b.GetTransform().SetPosition(Vec3(3, 1, 2) + c.positionB);
        AddVolume(b, c.shapeB, c.sizeB);
        engine.Step(0.1f);
        EXPECT_EQ(heard.touched, c.touch ? std::vector<std::string>{"B"} : std::vector<std::string>{});
    }
}

// Notes "receiver<other" for every contact, in the order they are told.
class Witness : public Component {
public:
    // All witnesses of a test share one journal, so calls on different objects keep their order.
    explicit Witness(std::vector<std::string>& journal) : journal_(journal) {}
    void OnContactEnter(Collider& other) override {
        journal_.push_back(GetSceneObject().Name() + "<" + other.GetSceneObject().Name());
    }

private:
    std::vector<std::string>& journal_;
};

TEST(Contacts, ContactsBeginningInOneFrameAreToldInTheOrderTheVolumesWereEnabled) {
    Engine engine;
    std::vector<std::string> journal;
    // With radii of 0.2, centres closer than 0.4 touch: a-c, c-e and b-d at 0.3, while a-e at 0.6
    // and f do not. The places along x are shuffled against the order of creation, so telling
    // contacts from left to right would put b and d first.
    const struct {
        const char* name;
        float x;
    } volumes[] = {{"a", 5.0f}, {"b", 0.0f}, {"c", 5.3f}, {"d", 0.3f}, {"e", 5.6f}, {"f", 9.0f}};
    for (const auto& v : volumes) {
        SceneObject& o = engine.CreateObject(v.name);
        o.GetTransform().SetPosition({v.x, 0, 0});
        o.AddComponent<Collider>().radius = 0.2f;
        o.AddComponent<Witness>(journal);
    }
    engine.Step(0.1f);
    // Pairs follow their earlier volume, a then b then c, and within a pair the earlier volume is
    // told first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a<c", "c<a", "b<d", "d<b", "c<e", "e<c"}));
    journal.clear();
    engine.Step(0.1f);
    EXPECT_TRUE(journal.empty());  // still touching: nothing new
}

TEST(Contacts, AVolumeReenabledWhileStillOverlappingTouchesAgain) {
    Engine engine;
    std::vector<std::string> journal;
    SceneObject& cart = engine.CreateObject("cart");
    cart.AddComponent<Collider>().radius = 0.3f;
    cart.AddComponent<Witness>(journal);
    SceneObject& bar = engine.CreateObject("bar");
    Collider& barVolume = bar.AddComponent<Collider>();
    bar.AddComponent<Witness>(journal);
    engine.Step(0.1f);
    // Only the collider is switched off; the object and its witness stay active.
    barVolume.SetEnabled(false);
    engine.Step(0.1f);
    barVolume.SetEnabled(true);
    engine.Step(0.1f);
    // Neither object has moved, so the second pair of entries comes from enabling the volume
    // again, and the step without it added none.
    EXPECT_EQ(journal, (std::vector<std::string>{"cart<bar", "bar<cart", "cart<bar", "bar<cart"}));
}

}  // namespace
}  // namespace Kelvane
