// Tweens of pooled objects end when the object goes back to its pool, not at the next tween
// step: a coin burst returns every coin and takes new ones in the same frame, and the old
// flight's completion (the reward) must not run for the new user.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
namespace {

constexpr int kCoins = 3;
constexpr float kFlight = 0.5f;

// One way of giving a coin a tween with a completion callback.
struct FlightCase {
    const char* name;
    std::function<TweenHandle(TweenService&, SceneObject&, Callback)> start;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class PooledTweenTest : public ::testing::TestWithParam<FlightCase> {
protected:
    Engine engine;
    TweenService& tweens = TweenService::Of(engine);
    // A coin with a child: the pool marks the coin, and a tween of the child belongs to it as well.
    ObjectPool& coins = PoolRegistry::Of(engine).AddPool(
        "Coin", ObjectTemplate{"Coin", [](SceneObject& coin) { coin.GetEngine().CreateObject("Glint", &coin); }},
        kCoins, false);

    std::vector<TweenHandle> Burst(int& credited) {
        std::vector<TweenHandle> flights;
        for (int i = 0; i < kCoins; ++i) {
            SceneObject* coin = coins.Get();
            flights.push_back(GetParam().start(tweens, *coin, [&credited] { ++credited; }));
        }
        return flights;
    }
};

TEST_P(PooledTweenTest, ReturningAndRetakingInOneFrameEndsTheOldFlightsAndKeepsTheNewOnes) {
    int oldCredits = 0, newCredits = 0;
    const std::vector<TweenHandle> oldFlights = Burst(oldCredits);
    engine.Step(0.1f);  // the old flights are under way

    coins.ReturnToPool();
    const std::vector<TweenHandle> newFlights = Burst(newCredits);
    for (const TweenHandle& flight : oldFlights) EXPECT_FALSE(flight.IsActive());
    for (const TweenHandle& flight : newFlights) EXPECT_TRUE(flight.IsActive());

    for (int i = 0; i < 10; ++i) engine.Step(0.1f);  // well past either flight's end
    EXPECT_EQ(oldCredits, 0);
    EXPECT_EQ(newCredits, kCoins);
}

// Hiding a part of a piece in play is not giving the piece back: its tween carries on.
TEST(PooledPieceTween, HidingAPartInPlayKeepsItsTween) {
    Engine engine;
    TweenService& tweens = TweenService::Of(engine);
    ObjectPool& pieces = PoolRegistry::Of(engine).AddPool(
        "Piece", ObjectTemplate{"Piece", [](SceneObject& piece) { piece.GetEngine().CreateObject("Part", &piece); }},
        1, false);
    SceneObject& part = pieces.Get()->GetChild(0);
    int completed = 0;
    tweens.MoveLocal(part.GetTransform(), {1, 0, 0}, kFlight).OnComplete([&] { ++completed; });
    engine.Step(0.1f);
    part.SetActive(false);
    part.SetActive(true);
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(part.GetTransform().LocalPosition().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, PooledTweenTest,
    ::testing::Values(
        FlightCase{"Move",
                   [](TweenService& tweens, SceneObject& coin, Callback done) {
                       return tweens.Move(coin.GetTransform(), {0, 5, 0}, kFlight).OnComplete(std::move(done));
                   }},
        FlightCase{"LinkedValue",
                   [](TweenService& tweens, SceneObject& coin, Callback done) {
                       return tweens.Value(0.0f, 1.0f, kFlight, [](float) {}).LinkTo(coin).OnComplete(std::move(done));
                   }},
        FlightCase{"ChildScale",
                   [](TweenService& tweens, SceneObject& coin, Callback done) {
                       return tweens.Scale(coin.GetChild(0).GetTransform(), 2.0f, kFlight).OnComplete(std::move(done));
                   }},
        FlightCase{"LinkedDelayedCall",
                   [](TweenService& tweens, SceneObject& coin, Callback done) {
                       return tweens.DelayedCall(kFlight, std::move(done)).LinkTo(coin);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kelvane
