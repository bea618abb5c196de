// The coin cloud: its key hash, the timeline of a burst frame by frame (replaying the engine's
// random draws to know each coin's flight), the one callback at the first landing, the pool it
// flies from, the collect pitch, its failures, the floating text, and the reward of a completed
// level in the running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"
#include "platform/framework/pool/object_pool.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/rect_transform.h"
#include "scene/headless_game.h"
#include "store/currency_cloud.h"
#include "tests/support/level_text.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

// Frames are a power of two of a second, so every tween time is exact.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kRadius = 150.0f;

// Frames from a tween's creation to the frame in which it completes (times within the tween
// service's tolerance of a frame count as reached).
int64_t FramesFor(float seconds) { return int64_t(std::ceil((double(seconds) - 1e-6) * 64.0)); }

// Flight, hang and homing: frames from the spawn to the landing of a coin whose first phase
// takes `flight` seconds. Each phase starts from the callback of the one before, in the frame
// that one ended.
int64_t LandingFrames(float flight) { return FramesFor(flight) + FramesFor(0.1f) + FramesFor(0.5f); }

// A coin's draws, in the order the cloud makes them.
struct CoinDraw {
    float flight;
    Vec2 spot;
};
std::vector<CoinDraw> ReplayDraws(Random random, int32_t coins) {
    std::vector<CoinDraw> draws;
    for (int32_t i = 0; i < coins; ++i) {
        const float flight = random.Range(0.6f, 0.8f);
        draws.push_back({flight, random.InsideUnitCircle() * kRadius});
    }
    return draws;
}

// A root canvas with one layout unit per pixel, a source and a target element, and the cloud
// "Coins" over a coin template, initialised on the scene's engine unless told otherwise.
struct CloudScene {
    Engine engine;
    AudioClip appear{"coin_appear"};
    AudioClip collect{"coin_collect"};
    SceneObject& root = MakeRoot();
    RectTransform& source = Element("source", {0.0f, 300.0f}, {400.0f, 150.0f});
    RectTransform& target = Element("target", {200.0f, -500.0f}, {320.0f, 120.0f});
    std::unique_ptr<CurrencyCloud> cloud = std::make_unique<CurrencyCloud>();
    int32_t hits = 0;
    std::optional<uint64_t> hitFrame;

    explicit CloudScene(bool initialise = true) {
        AudioService::InstallSilent(engine);
        const ObjectTemplate& coin = engine.RegisterTemplate({"Coin", [](SceneObject& object) {
                                                                  object.AddComponent<RectTransform>();
                                                                  object.AddComponent<Image>().sprite = "coin";
                                                              }});
        CurrencyCloud::FloatingCloudCase coins;
        coins.name = "Coins";
        coins.elementTemplate = &coin;
        coins.appearAudioClip = &appear;
        coins.collectAudioClip = &collect;
        coins.cloudRadius = kRadius;
        cloud->floatingCloudCases = {coins};
        if (initialise) cloud->Initialise(engine);
        engine.Step(kFrame);
    }

    ObjectPool& Pool() { return *cloud->floatingCloudCases[0].Pool(); }
    uint64_t Frame() const { return engine.GetClock().FrameCount(); }
    Callback CountHits() {
        return [this] {
            ++hits;
            if (!hitFrame) hitFrame = Frame();
        };
    }
    void Spawn(int32_t coins, std::string text = "") {
        CurrencyCloud::SpawnCurrency("Coins", source, target, coins, std::move(text), CountHits());
    }
    void Step(int64_t frames = 1) {
        for (int64_t i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // The collect sounds played so far, by pitch.
    std::vector<float> CollectPitches() {
        std::vector<float> pitches;
        for (const auto& voice : AudioService::Of(engine).Recorder()->Played())
            if (voice.clip == "coin_collect") pitches.push_back(voice.pitch);
        return pitches;
    }
    size_t Played(std::string_view clip) {
        const auto& played = AudioService::Of(engine).Recorder()->Played();
        return size_t(std::count_if(played.begin(), played.end(), [&](const auto& v) { return v.clip == clip; }));
    }

private:
    SceneObject& MakeRoot() {
        SceneObject& object = engine.CreateObject("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().FitToScreen({1080.0f, 1920.0f});
        return object;
    }
    RectTransform& Element(std::string name, Vec2 position, Vec2 size) {
        auto& rect = engine.CreateObject(std::move(name), &root).AddComponent<RectTransform>();
        rect.Place(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size);
        return rect;
    }
};

TEST(CurrencyCloudTest, StringToHashIsTheSaveFilesKeyHash) {
    struct Case {
        std::string_view name;
        int32_t hash;
    };
    // Computed apart, over UTF-16 units: two accumulators from 5381, x33 XOR per unit, a + b * 1566083941.
    const Case cases[] = {
        {"", int32_t(uint32_t(5381u + 5381u * 1566083941u))},
        {"Coins", 1554778960},
        {"abc", 1099313834},  // an odd length: the last unit goes to the first accumulator alone
        {"Gems", 1857678062},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyCloud::StringToHash(c.name), c.hash) << c.name;
        EXPECT_EQ(CurrencyCloud::StringToHash(c.name), StringToHash(c.name)) << c.name;
    }
    EXPECT_EQ(CurrencyCloud::StringToHash(""), 371857150);
}

TEST(CurrencyCloudTest, TheCallbackRunsOnceWhenTheFirstOfTwentyCoinsLandsInUnscaledTime) {
    CloudScene scene;
    // Paused: the cloud plays on the unscaled clock.
    scene.engine.GetClock().SetTimeScale(0.0f);
    const std::vector<CoinDraw> draws = ReplayDraws(scene.engine.GetRandom(), 20);
    const uint64_t spawned = scene.Frame();
    scene.Spawn(20);

    int64_t first = INT64_MAX, last = 0;
    for (const CoinDraw& d : draws) {
        first = std::min(first, LandingFrames(d.flight));
        last = std::max(last, LandingFrames(d.flight));
    }
    ASSERT_LT(first, last);
    scene.Step(first - 1);
    EXPECT_EQ(scene.hits, 0);
    scene.Step();
    EXPECT_EQ(scene.hits, 1);
    EXPECT_EQ(scene.hitFrame, spawned + uint64_t(first));
    // The coins whose flights end in that frame land in it, after the callback.
    EXPECT_EQ(scene.CollectPitches().size(), size_t(std::count_if(draws.begin(), draws.end(), [&](const CoinDraw& d) {
                  return LandingFrames(d.flight) == first;
              })));
    scene.Step(last - first + 30);

    EXPECT_EQ(scene.hits, 1);
    EXPECT_EQ(scene.CollectPitches().size(), 20u);
    EXPECT_EQ(scene.Played("coin_appear"), 1u);
    // Every coin ended on the target's origin, shrunk, and went back to its pool.
    EXPECT_EQ(scene.Pool().ActiveCount(), 0u);
    for (SceneObject* coin : scene.Pool().Objects()) {
        EXPECT_EQ(coin->GetTransform().Parent(), &scene.target.GetTransform());
        EXPECT_NEAR(glm::length(coin->GetTransform().LocalPosition()), 0.0f, 1e-4f);
        EXPECT_NEAR(coin->GetTransform().LocalScale().x, 0.3f, 1e-5f);
        EXPECT_FLOAT_EQ(coin->GetComponent<Image>()->color.a, 1.0f);
    }
    // The pulses are over.
    EXPECT_FLOAT_EQ(scene.target.GetTransform().LocalScale().x, 1.0f);
}

TEST(CurrencyCloudTest, EachCoinSpringsToItsDrawnSpotAroundTheSourceFirst) {
    CloudScene scene;
    const std::vector<CoinDraw> draws = ReplayDraws(scene.engine.GetRandom(), 3);
    const Vec3 offset = scene.source.GetTransform().Position() - scene.target.GetTransform().Position();
    scene.Spawn(3);
    const std::vector<SceneObject*> coins = scene.Pool().Objects();
    for (size_t i = 0; i < draws.size(); ++i) {
        // Made at the source, in the target's layout units, and see-through.
        EXPECT_NEAR(glm::length(coins[i]->GetComponent<RectTransform>()->AnchoredPosition() - Vec2(offset)), 0.0f,
                    1e-3f);
        EXPECT_FLOAT_EQ(coins[i]->GetComponent<Image>()->color.a, 0.0f);
    }

    int64_t frame = 0;
    std::vector<size_t> order = {0, 1, 2};
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return draws[a].flight < draws[b].flight; });
    for (size_t i : order) {
        scene.Step(FramesFor(draws[i].flight) - frame);
        frame = FramesFor(draws[i].flight);
        const Vec2 spot = coins[i]->GetComponent<RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(glm::length(spot - (Vec2(offset) + draws[i].spot)), 0.0f, 1e-2f) << "coin " << i;
        EXPECT_FLOAT_EQ(coins[i]->GetComponent<Image>()->color.a, 1.0f);
    }
}

TEST(CurrencyCloudTest, ZeroCoinsFlyNothingAndNeverCallBackButTheTextStillShows) {
    CloudScene scene;
    SceneObject& labelObject = scene.engine.CreateObject("Text", &scene.root);
    labelObject.AddComponent<RectTransform>();
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    labelObject.SetActive(false);
    scene.cloud->floatingText = &label;

    scene.Spawn(0, "+20");

    EXPECT_TRUE(labelObject.ActiveSelf());
    EXPECT_EQ(label.text, "+20");
    EXPECT_EQ(labelObject.GetTransform().Parent(), &scene.target.GetTransform());
    EXPECT_NEAR(glm::length(labelObject.GetTransform().Position() - scene.source.GetTransform().Position()), 0.0f,
                1e-3f);
    scene.Step(FramesFor(2.0f));
    EXPECT_EQ(scene.hits, 0);
    EXPECT_EQ(scene.Pool().ActiveCount(), 0u);
    EXPECT_TRUE(scene.CollectPitches().empty());
    EXPECT_FALSE(labelObject.ActiveSelf());
}

TEST(CurrencyCloudTest, ASecondBurstReusesTheReturnedCoinsAndStartsThePitchAgain) {
    CloudScene scene;
    ASSERT_EQ(scene.Pool().Count(), 10u);
    scene.Spawn(20);
    EXPECT_EQ(scene.Pool().Count(), 20u);
    scene.Step(FramesFor(2.0f));
    ASSERT_EQ(scene.Pool().ActiveCount(), 0u);

    scene.Spawn(20);
    EXPECT_EQ(scene.Pool().Count(), 20u) << "the landed coins are reused";
    scene.Step(FramesFor(2.0f));

    const std::vector<float> pitches = scene.CollectPitches();
    ASSERT_EQ(pitches.size(), 40u);
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], 0.9f + 0.01f * float(i % 20), 1e-4f) << i;
    EXPECT_EQ(scene.hits, 2);
}

TEST(CurrencyCloudTest, ANewBurstTakesTheEarlierCoinsBackAndPaysTheEarlierCallbackOnce) {
    CloudScene scene;
    int32_t earlier = 0;
    CurrencyCloud::SpawnCurrency("Coins", scene.source, scene.target, 10, "", [&] { ++earlier; });
    scene.Step(FramesFor(0.5f));
    ASSERT_EQ(earlier, 0);

    scene.Spawn(5);
    EXPECT_EQ(earlier, 1) << "a reward on its way is paid when its coins are taken back";
    EXPECT_EQ(scene.Pool().ActiveCount(), 5u);
    EXPECT_EQ(scene.Pool().Count(), 10u);
    scene.Step(FramesFor(2.0f));

    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(scene.hits, 1);
    EXPECT_EQ(scene.CollectPitches().size(), 5u) << "the earlier coins never land";
}

TEST(CurrencyCloudTest, ABurstLandsOnATargetHiddenMeanwhile) {
    CloudScene scene;
    const std::vector<CoinDraw> draws = ReplayDraws(scene.engine.GetRandom(), 4);
    int64_t first = INT64_MAX;
    for (const CoinDraw& d : draws) first = std::min(first, LandingFrames(d.flight));
    const uint64_t spawned = scene.Frame();
    scene.Spawn(4);
    scene.Step(10);
    scene.target.GetSceneObject().SetActive(false);
    scene.Step(first);

    EXPECT_EQ(scene.hitFrame, spawned + uint64_t(first));
}

TEST(CurrencyCloudTest, AnUnregisteredCloudIsLoggedAndShowsNothing) {
    CloudScene scene;
    LogCapture log;
    int32_t calls = 0;
    CurrencyCloud::SpawnCurrency(12345, scene.source, scene.target, 10, "", [&] { ++calls; });
    CurrencyCloud::SpawnCurrency("Gems", scene.source, scene.target, 10, "", [&] { ++calls; });
    scene.Step(FramesFor(2.0f));

    const std::vector<std::string> expected = {
        "Cloud with hash 12345 isn't registered!",
        "Cloud with hash " + std::to_string(CurrencyCloud::StringToHash("Gems")) + " isn't registered!"};
    EXPECT_EQ(log.Errors(), expected);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene.Pool().ActiveCount(), 0u);
    EXPECT_TRUE(AudioService::Of(scene.engine).Recorder()->Played().empty());
}

// Two scenes side by side: a spawn plays the cloud of its target's engine, or none.
TEST(CurrencyCloudTest, EachEngineSpawnsOnlyTheCloudItInitialised) {
    CloudScene scene;
    CloudScene bare(/*initialise*/ false);
    LogCapture log;
    int32_t calls = 0;
    CurrencyCloud::SpawnCurrency("Coins", bare.source, bare.target, 10, "", [&] { ++calls; });
    scene.Step(FramesFor(2.0f));
    bare.Step(FramesFor(2.0f));

    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Cloud with hash " + std::to_string(CurrencyCloud::StringToHash("Coins")) +
                                       " isn't registered!"});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene.Pool().ActiveCount(), 0u);
    EXPECT_EQ(bare.target.GetSceneObject().ChildCount(), 0u);
    EXPECT_EQ(CurrencyCloud::Find(bare.engine), nullptr);

    // Once the second engine has a cloud of its own, its spawns fly its own coins.
    bare.cloud->Initialise(bare.engine);
    bare.Spawn(3);
    EXPECT_EQ(bare.Pool().ActiveCount(), 3u);
    EXPECT_EQ(scene.Pool().ActiveCount(), 0u);
    EXPECT_EQ(CurrencyCloud::Find(scene.engine), scene.cloud.get());
    EXPECT_EQ(CurrencyCloud::Find(bare.engine), bare.cloud.get());
}

// A cloud kept beyond its engine (by a service that goes after the link) lets go of it.
TEST(CurrencyCloudTest, ACloudThatOutlivesItsEngineLetsGoOfIt) {
    CloudScene scene(/*initialise*/ false);
    auto outliving = std::make_unique<CurrencyCloud>();
    {
        Engine engine;
        outliving->floatingCloudCases = scene.cloud->floatingCloudCases;
        outliving->floatingCloudCases[0].elementTemplate = nullptr;  // no pool in an engine that goes
        LogCapture log;
        outliving->Initialise(engine);
        ASSERT_EQ(CurrencyCloud::Find(engine), outliving.get());
    }
    outliving.reset();  // under AddressSanitizer: touches nothing of the engine gone before it
}

TEST(CurrencyCloudTest, ASecondCaseOfANameIsLoggedAndTheFirstStays) {
    CloudScene scene;
    LogCapture log;
    CurrencyCloud::FloatingCloudCase twin = scene.cloud->floatingCloudCases[0];
    twin.collectAudioClip = nullptr;
    CurrencyCloud other;
    other.floatingCloudCases = {scene.cloud->floatingCloudCases[0], twin};
    other.Initialise(scene.engine);

    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cloud Coins already registered!"});
    const CurrencyCloudLink& link = CurrencyCloudLink::Of(scene.engine);
    ASSERT_EQ(link.currencyCloud, &other);
    EXPECT_EQ(link.floatingCloudCasesLink.at(CurrencyCloud::StringToHash("Coins")), &other.floatingCloudCases[0]);
}

TEST(CurrencyCloudTest, TheInstanceLeavesItsEngineWhenItGoes) {
    CloudScene scene;
    const CurrencyCloudLink& link = CurrencyCloudLink::Of(scene.engine);
    ASSERT_EQ(link.currencyCloud, scene.cloud.get());
    scene.Spawn(5);
    scene.cloud.reset();

    EXPECT_EQ(link.currencyCloud, nullptr);
    EXPECT_TRUE(link.floatingCloudCasesLink.empty());
    // The flights on their way end without their cloud.
    scene.Step(FramesFor(2.0f));
    EXPECT_EQ(scene.hits, 0);
}

TEST(CurrencyCloudTest, FloatingTextPopsUpAtThePositionAndDriftsAwayForLonger) {
    CloudScene scene;
    SceneObject& labelObject = scene.engine.CreateObject("Text", &scene.root);
    labelObject.AddComponent<RectTransform>();
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    labelObject.SetActive(false);
    scene.cloud->floatingText = &label;
    SceneObject& sibling = scene.engine.CreateObject("Sibling", &scene.target.GetSceneObject());
    sibling.AddComponent<RectTransform>();

    CurrencyCloud::FloatingText("", scene.target, {10.0f, 20.0f, 0.0f}, 30);
    EXPECT_FALSE(labelObject.ActiveSelf());

    const Vec3 at{500.0f, 700.0f, 0.0f};
    CurrencyCloud::FloatingText("Bonus", scene.target, at, 30);
    EXPECT_TRUE(labelObject.ActiveSelf());
    EXPECT_EQ(label.text, "Bonus");
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(&scene.target.GetSceneObject().GetChild(scene.target.GetSceneObject().ChildCount() - 1), &labelObject);
    EXPECT_NEAR(glm::length(labelObject.GetTransform().Position() - at), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(labelObject.GetTransform().LocalScale().x, 0.0f);

    // 0.3 s of scale-up, then 1.2 s of fading and rising.
    const int64_t popped = FramesFor(0.3f);
    scene.Step(popped);
    EXPECT_FLOAT_EQ(labelObject.GetTransform().LocalScale().x, 1.0f);
    scene.Step(FramesFor(1.2f) - 1);
    EXPECT_TRUE(labelObject.ActiveSelf());
    scene.Step();
    EXPECT_FALSE(labelObject.ActiveSelf());
    EXPECT_NEAR(labelObject.GetTransform().Position().y, at.y + 0.1f, 1e-3f);
    EXPECT_NEAR(label.color.a, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace Kelvane

namespace Kelvane::Dunmoor {
namespace {

// The whole game: a board solved as loaded completes at the first touch, and its completion
// page sends the reward's coins to the counter.
TEST(CurrencyCloudGameTest, ACompletedLevelPaysItsRewardOnceWhenTheFirstCoinLands) {
    const Level solved = Testing::MakeLevel({". R .", "E R .", ". R ."}, {1, 0}, {1, 2});
    HeadlessGame game({}, LevelsDatabase(std::vector<Level>{solved, solved}));
    game.Step();
    const int32_t before = GameController::Coins(game.GetEngine());
    const int32_t reward = LevelController::RewardPerLevel(game.GetEngine());
    ASSERT_GT(reward, 0);
    const auto& played = AudioService::Of(game.GetEngine()).Recorder()->Played();
    auto count = [&](std::string_view clip) {
        return std::count_if(played.begin(), played.end(), [&](const auto& v) { return v.clip == clip; });
    };

    game.Tap({270.0f, 480.0f});
    ASSERT_EQ(game.State()["phase"], "completing");
    std::optional<uint64_t> appeared, firstLanding, paid;
    for (int i = 0; i < 1200; ++i) {
        game.Step();
        const int32_t coins = GameController::Coins(game.GetEngine());
        if (!appeared && count("coin_appear") > 0) appeared = game.Frames();
        if (!firstLanding && count("coin_collect") > 0) firstLanding = game.Frames();
        if (!paid && coins != before) paid = game.Frames();
        ASSERT_TRUE(coins == before || coins == before + reward) << "frame " << game.Frames();
    }

    ASSERT_TRUE(appeared && firstLanding && paid);
    EXPECT_EQ(*paid, *firstLanding);
    // Flight (0.6 to 0.8 s), hang and homing, at 60 frames a second.
    EXPECT_GE(*firstLanding - *appeared, 72u);
    EXPECT_LE(*firstLanding - *appeared, 84u);
    EXPECT_EQ(count("coin_collect"), 10);
    EXPECT_EQ(GameController::Coins(game.GetEngine()), before + reward);
    EXPECT_EQ(game.State()["levelIndex"], 1);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
