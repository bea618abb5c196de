#pragma once
// The reward animation of the screens: a burst of coin images springs out of a source element,
// hangs for a moment and flies into a target element (the coin counter), which pulses once per
// arriving coin while the collect sound rises in pitch. The caller's callback runs when the
// first coin lands, so a reward credited there shows on the counter as the coins arrive.
//
//   cloud.Initialise(engine);  // once, while the page controller initialises its pages
//   CurrencyCloud::SpawnCurrency("Coins", rewardRect, counterRect, 10, "", [] { PayReward(); });
//
// A spawn plays the cloud of its target's engine (CurrencyCloudLink): each engine's screens
// reach the cloud that engine initialised, never another scene's.
//
// Everything runs in unscaled time, so a burst plays while the game is paused. A burst plays
// on whether or not its target is on the screen: a page hidden before its coins land still
// gets its callback.
//
// A new burst of the same cloud takes the earlier burst's coins back at once; if none of them
// had landed yet, the earlier callback runs then, so a reward on its way is never lost.
//
// The scene holds the one instance; its engine forgets it when it goes. The cases are read by
// address once registered, so `floatingCloudCases` must not change after Initialise.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/delegate.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace Kelvane {

class CurrencyCloudLink;
class ObjectPool;
class RectTransform;
class TextLabel;
class TweenService;
struct AudioClip;
struct ObjectTemplate;

class CurrencyCloud {
    // One spawn's state: its cloud, target and callback, whether a coin has landed, and the
    // collect pitch.
    struct Burst;

public:
    struct FloatingCloudCase {
        std::string name;                                 // its hash is the cloud's key
        const ObjectTemplate* elementTemplate = nullptr;  // one coin: an element with an image
        const AudioClip* appearAudioClip = nullptr;       // optional: once when a burst starts
        const AudioClip* collectAudioClip = nullptr;      // optional: for every coin that lands
        float cloudRadius = 0.0f;                         // in the target element's layout units

        const std::string& Name() const { return name; }
        const ObjectTemplate* ElementTemplate() const { return elementTemplate; }
        const AudioClip* AppearAudioClip() const { return appearAudioClip; }
        const AudioClip* CollectAudioClip() const { return collectAudioClip; }
        float CloudRadius() const { return cloudRadius; }

        ObjectPool* Pool() const { return pool_; }
        void SetPool(ObjectPool* pool) { pool_ = pool; }

        // Makes the pool "FloatingCloud_" + name: 10 coins made ahead, more when all fly.
        void Init(Engine& engine);

    private:
        friend class CurrencyCloud;

        ObjectPool* pool_ = nullptr;
        std::shared_ptr<Burst> burst_;  // the latest burst of this cloud
    };

    std::vector<FloatingCloudCase> floatingCloudCases;
    TextLabel* floatingText = nullptr;  // the one label the optional text shows on

    CurrencyCloud() = default;
    ~CurrencyCloud();
    CurrencyCloud(const CurrencyCloud&) = delete;
    CurrencyCloud& operator=(const CurrencyCloud&) = delete;

    // Becomes the engine's cloud (in place of an earlier one) and registers every case under
    // the hash of its name; a second case of a name is logged and left out.
    void Initialise(Engine& engine);
    // The cloud initialised on the engine, or nullptr.
    static CurrencyCloud* Find(Engine& engine);

    // The save file's key hash, so a cloud's key is the same on every device and build.
    static int32_t StringToHash(std::string_view cloudName);

    // The cloud of the target's engine.
    static void SpawnCurrency(std::string_view key, RectTransform& source, RectTransform& target,
                              int32_t elementsAmount, std::string text, Callback onCurrencyHittedTarget);
    // An unregistered hash is logged; nothing shows and the callback never runs.
    static void SpawnCurrency(int32_t hash, RectTransform& source, RectTransform& target, int32_t elementsAmount,
                              std::string text, Callback onCurrencyHittedTarget);
    // The shared label of the target engine's cloud pops up at a world position over `target`
    // and drifts away; nothing for an empty text.
    static void FloatingText(std::string text, RectTransform& target, Vec3 position, int32_t fontSize);

private:
    friend class CurrencyCloudLink;

    // Takes the cloud's coins back, settling the burst they belonged to.
    static void TakeBack(FloatingCloudCase& cloud, TweenService& tweens);
    static void Launch(const std::shared_ptr<Burst>& burst, Vec3 from);
    // A coin's second phase: it hangs, then shrinks into the target's origin.
    static void Home(const std::shared_ptr<Burst>& burst, RectTransform& coin);
    static void FlyIn(const std::shared_ptr<Burst>& burst, RectTransform& coin);
    static void Land(const std::shared_ptr<Burst>& burst, RectTransform& coin);
    static void ShowText(std::string text, RectTransform& target, Vec3 position, float driftSeconds);

    CurrencyCloudLink* link_ = nullptr;  // the engine's link while this is its cloud
};

// The engine's initialised cloud and its registered cases: what the cloud's statics were, kept
// per engine. Written by the cloud only: whichever of the cloud and the link goes first, the
// other forgets it.
class CurrencyCloudLink : public EngineService {
public:
    static CurrencyCloudLink& Of(Engine& engine);
    static CurrencyCloudLink* Find(Engine& engine) { return engine.FindService<CurrencyCloudLink>(); }

    CurrencyCloudLink() = default;
    ~CurrencyCloudLink() override;
    CurrencyCloudLink(const CurrencyCloudLink&) = delete;
    CurrencyCloudLink& operator=(const CurrencyCloudLink&) = delete;

    CurrencyCloud* currencyCloud = nullptr;
    // The registered clouds by the hash of their name (cases of `currencyCloud`).
    std::unordered_map<int32_t, CurrencyCloud::FloatingCloudCase*> floatingCloudCasesLink;
};

}  // namespace Kelvane
