#include "store/currency_cloud.h"

#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/tween/tween.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/sibling_order.h"
#include "platform/framework/ui/ui_layout.h"
#include "platform/framework/ui/ui_tweens.h"

namespace Kelvane {

namespace {

constexpr int32_t kCoinsMadeAhead = 10;
constexpr float kShortestFlight = 0.6f;
constexpr float kLongestFlight = 0.8f;
constexpr float kAppearSeconds = 0.2f;
constexpr float kHangSeconds = 0.1f;
constexpr float kHomingSeconds = 0.5f;
constexpr float kLandedScale = 0.3f;
constexpr float kFirstCollectPitch = 0.9f;
constexpr float kCollectPitchStep = 0.01f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseUpSeconds = 0.15f;
constexpr float kPulseDownSeconds = 0.1f;
constexpr float kTextPopSeconds = 0.3f;
constexpr float kTextDriftSeconds = 0.5f;
constexpr float kFloatingTextDriftSeconds = 1.2f;
constexpr float kTextRise = 0.1f;

// Every tween of the cloud plays in unscaled time, so a burst plays while the game is paused.
TweenHandle Unscaled(TweenHandle tween) {
    tween.SetTime(TweenTime::Unscaled);
    return tween;
}

}  // namespace

struct CurrencyCloud::Burst {
    FloatingCloudCase* cloud = nullptr;
    RectTransform* target = nullptr;
    Callback onCurrencyHittedTarget;
    bool hit = false;
    float collectPitch = kFirstCollectPitch;

    // The coins' tweens are linked to the target, not to the coins: a pooled coin's links end
    // when it stops being active in the hierarchy, and a burst must land even when the page of
    // its target is hidden before it does. The coins are the target's children, so whatever
    // destroys them destroys the target's links first; and only TakeBack moves them away,
    // after killing their tweens (each coin is its tweens' target).
    TweenHandle Bind(TweenHandle tween, const SceneObject& coin) const {
        return Unscaled(tween.SetTarget(&coin).LinkTo(target->GetSceneObject()));
    }
};

CurrencyCloud::~CurrencyCloud() {
    // Flights still on their way find their cloud gone and end as they land.
    for (FloatingCloudCase& cloud : floatingCloudCases)
        if (cloud.burst_) cloud.burst_->cloud = nullptr;
    if (!link_) return;
    link_->currencyCloud = nullptr;
    link_->floatingCloudCasesLink.clear();
}

CurrencyCloudLink& CurrencyCloudLink::Of(Engine& engine) {
    if (CurrencyCloudLink* link = Find(engine)) return *link;
    return engine.AddService<CurrencyCloudLink>();
}

// A cloud kept by another service of the engine may go after the link.
CurrencyCloudLink::~CurrencyCloudLink() {
    if (currencyCloud) currencyCloud->link_ = nullptr;
}

CurrencyCloud* CurrencyCloud::Find(Engine& engine) {
    const CurrencyCloudLink* link = CurrencyCloudLink::Find(engine);
    return link ? link->currencyCloud : nullptr;
}

int32_t CurrencyCloud::StringToHash(std::string_view cloudName) { return Kelvane::StringToHash(cloudName); }

void CurrencyCloud::FloatingCloudCase::Init(Engine& engine) {
    PoolRegistry& pools = PoolRegistry::Of(engine);
    const std::string poolName = "FloatingCloud_" + name;
    // Replacing a pool destroys its coins: no flight of theirs may step again.
    if (const ObjectPool* earlier = pools.GetPool(poolName))
        for (SceneObject* coin : earlier->Objects()) TweenService::Of(engine).Kill(coin);
    if (!elementTemplate) {
        Debug::LogError("Cloud " + name + " has no element template!");
        pool_ = nullptr;
        return;
    }
    pool_ = &pools.AddPool(poolName, *elementTemplate, kCoinsMadeAhead, true);
}

void CurrencyCloud::Initialise(Engine& engine) {
    CurrencyCloudLink& link = CurrencyCloudLink::Of(engine);
    // An engine this cloud served before keeps no cloud; an earlier cloud of this engine is no
    // longer its cloud.
    if (link_ && link_ != &link) {
        link_->currencyCloud = nullptr;
        link_->floatingCloudCasesLink.clear();
    }
    if (link.currencyCloud) link.currencyCloud->link_ = nullptr;
    link.currencyCloud = this;
    link_ = &link;
    link.floatingCloudCasesLink = {};
    for (FloatingCloudCase& cloud : floatingCloudCases) {
        const int32_t key = StringToHash(cloud.name);
        if (link.floatingCloudCasesLink.contains(key)) {
            Debug::LogError("Cloud " + cloud.name + " already registered!");
            continue;
        }
        cloud.Init(engine);
        link.floatingCloudCasesLink.emplace(key, &cloud);
    }
}

void CurrencyCloud::SpawnCurrency(std::string_view key, RectTransform& source, RectTransform& target,
                                  int32_t elementsAmount, std::string text, Callback onCurrencyHittedTarget) {
    SpawnCurrency(StringToHash(key), source, target, elementsAmount, std::move(text),
                  std::move(onCurrencyHittedTarget));
}

void CurrencyCloud::SpawnCurrency(int32_t hash, RectTransform& source, RectTransform& target, int32_t elementsAmount,
                                  std::string text, Callback onCurrencyHittedTarget) {
    Engine& engine = target.GetEngine();
    FloatingCloudCase* registered = nullptr;
    if (const CurrencyCloudLink* link = CurrencyCloudLink::Find(engine)) {
        const auto found = link->floatingCloudCasesLink.find(hash);
        if (found != link->floatingCloudCasesLink.end()) registered = found->second;
    }
    if (!registered) {
        Debug::LogError("Cloud with hash " + std::to_string(hash) + " isn't registered!");
        return;
    }
    FloatingCloudCase& cloud = *registered;
    TakeBack(cloud, TweenService::Of(engine));
    AudioService::Of(engine).PlaySound(cloud.appearAudioClip, 1.0f, 1.0f);

    // Placed transforms: a page laid out this frame reads where it will be drawn.
    UiLayout::Of(engine).Resolve();
    const Vec3 from = source.GetTransform().Position();
    auto burst = std::make_shared<Burst>();
    burst->cloud = &cloud;
    burst->target = &target;
    burst->onCurrencyHittedTarget = std::move(onCurrencyHittedTarget);
    cloud.burst_ = burst;

    if (cloud.pool_)
        for (int32_t i = 0; i < elementsAmount; ++i) Launch(burst, from);
    if (!text.empty()) ShowText(std::move(text), target, from, kTextDriftSeconds);
}

void CurrencyCloud::TakeBack(FloatingCloudCase& cloud, TweenService& tweens) {
    std::shared_ptr<Burst> earlier = std::move(cloud.burst_);
    // The coins still out are the earlier burst's flying ones (a landed coin is back in the
    // pool; those of a destroyed target are gone with it).
    bool wasFlying = false;
    if (cloud.pool_) {
        wasFlying = cloud.pool_->ActiveCount() > 0;
        for (SceneObject* coin : cloud.pool_->Objects()) tweens.Kill(coin);
        cloud.pool_->ReturnToPool(true);
    }
    // The earlier burst's reward was on its way: it is paid now rather than lost.
    if (earlier && !earlier->hit && wasFlying) {
        earlier->hit = true;
        if (earlier->onCurrencyHittedTarget) earlier->onCurrencyHittedTarget();
    }
}

void CurrencyCloud::Launch(const std::shared_ptr<Burst>& burst, Vec3 from) {
    RectTransform& target = *burst->target;
    SceneObject* object = burst->cloud->pool_->Get(&target.GetSceneObject());
    if (!object) return;
    auto* coin = object->GetComponent<RectTransform>();
    if (!coin) {
        // Not a screen element: nothing that could fly.
        object->SetActive(false);
        return;
    }
    auto* image = object->GetComponentInChildren<Image>(true);
    Transform& placement = object->GetTransform();
    placement.SetPosition(from);
    placement.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    placement.SetLocalScale(Vec3(1.0f));
    if (image) image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};

    Engine& engine = target.GetEngine();
    TweenService& tweens = TweenService::Of(engine);
    const float flight = engine.GetRandom().Range(kShortestFlight, kLongestFlight);
    if (image) {
        auto getColor = [image] { return image->color; };
        auto setColor = [image](Color color) { image->color = color; };
        burst->Bind(tweens.Fade(getColor, setColor, 1.0f, kAppearSeconds), *object).SetEase(Ease::Linear);
    }
    const Vec2 spot = coin->AnchoredPosition() + engine.GetRandom().InsideUnitCircle() * burst->cloud->cloudRadius;
    auto getPosition = [coin] { return coin->AnchoredPosition(); };
    auto setPosition = [coin](Vec2 position) { coin->SetAnchoredPosition(position); };
    burst->Bind(tweens.To(getPosition, setPosition, spot, flight), *object)
        .SetEase(Ease::OutCubic)
        .OnComplete([burst, coin] { Home(burst, *coin); });
}

void CurrencyCloud::Home(const std::shared_ptr<Burst>& burst, RectTransform& coin) {
    TweenService& tweens = TweenService::Of(coin.GetEngine());
    burst->Bind(tweens.DelayedCall(kHangSeconds, [burst, &coin] { FlyIn(burst, coin); }), coin.GetSceneObject());
}

void CurrencyCloud::FlyIn(const std::shared_ptr<Burst>& burst, RectTransform& coin) {
    TweenService& tweens = TweenService::Of(coin.GetEngine());
    SceneObject& object = coin.GetSceneObject();
    Transform* placement = &coin.GetTransform();
    auto getScale = [placement] { return placement->LocalScale(); };
    auto setScale = [placement](Vec3 scale) { placement->SetLocalScale(scale); };
    burst->Bind(tweens.To(getScale, setScale, Vec3(kLandedScale), kHomingSeconds), object).SetEase(Ease::InExpo);
    // To the target's own origin.
    auto getPosition = [placement] { return placement->LocalPosition(); };
    auto setPosition = [placement](Vec3 position) { placement->SetLocalPosition(position); };
    burst->Bind(tweens.To(getPosition, setPosition, Vec3(0.0f), kHomingSeconds), object)
        .SetEase(Ease::InSine)
        .OnComplete([burst, &coin] { Land(burst, coin); });
}

void CurrencyCloud::Land(const std::shared_ptr<Burst>& burst, RectTransform& coin) {
    if (!burst->cloud) return;
    if (!burst->hit) {
        burst->hit = true;
        if (burst->onCurrencyHittedTarget) burst->onCurrencyHittedTarget();
        // The callback started another burst of this cloud, which has taken this coin back.
        if (burst->cloud->burst_ != burst) return;
    }
    Engine& engine = coin.GetEngine();
    AudioService::Of(engine).PlaySound(burst->cloud->collectAudioClip, 1.0f, burst->collectPitch);
    burst->collectPitch += kCollectPitchStep;

    TweenService& tweens = TweenService::Of(engine);
    Transform& target = burst->target->GetTransform();
    Unscaled(tweens.Scale(target, kPulseScale, kPulseUpSeconds)).SetEase(Ease::Linear).OnComplete([&tweens, &target] {
        Unscaled(tweens.Scale(target, 1.0f, kPulseDownSeconds)).SetEase(Ease::Linear);
    });
    coin.GetSceneObject().SetActive(false);
}

void CurrencyCloud::FloatingText(std::string text, RectTransform& target, Vec3 position, int32_t fontSize) {
    const CurrencyCloud* cloud = Find(target.GetEngine());
    if (text.empty() || !cloud || !cloud->floatingText) return;
    cloud->floatingText->fontSize = fontSize;
    ShowText(std::move(text), target, position, kFloatingTextDriftSeconds);
}

void CurrencyCloud::ShowText(std::string text, RectTransform& target, Vec3 position, float driftSeconds) {
    const CurrencyCloud* cloud = Find(target.GetEngine());
    TextLabel* label = cloud ? cloud->floatingText : nullptr;
    if (!label) return;
    SceneObject& object = label->GetSceneObject();
    Transform& placement = object.GetTransform();
    TweenService& tweens = TweenService::Of(target.GetEngine());
    // A new text takes the label over, from its scale-up on.
    tweens.Kill(static_cast<Graphic*>(label));
    tweens.Kill(&object);

    object.SetActive(true);
    label->text = std::move(text);
    placement.SetLocalScale(Vec3(0.0f));
    object.SetParent(&target.GetSceneObject());
    SetAsLastSibling(object);
    placement.SetPosition(position);
    label->color.a = 1.0f;

    Unscaled(tweens.Scale(placement, 1.0f, kTextPopSeconds))
        .SetEase(Ease::OutCubic)
        .OnComplete([label, &placement, &object, &tweens, driftSeconds] {
            Unscaled(Fade(tweens, *label, 0.0f, driftSeconds)).SetEase(Ease::InExpo);
            Unscaled(tweens.Move(placement, placement.Position() + Vec3(0.0f, kTextRise, 0.0f), driftSeconds))
                .SetEase(Ease::InQuad)
                .OnComplete([&object] { object.SetActive(false); });
        });
}

}  // namespace Kelvane
