/*
 * Assembles the coin reward effect from engine objects: a template for one coin, a hidden label on
 * the root canvas and a single cloud case that ties them to the coin sounds. Initialisation is
 * deferred to the page controller's event, so building only fills in settings.
 */
#include "scene/coin_cloud.h"

#include <string>

#include "actors/sound_roles.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_template.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "scene/game_pages.h"
#include "scene/page_builder.h"
#include "store/currency_cloud.h"
#include "ui/ui_complete.h"

namespace Kelvane::Dunmoor {

namespace {

// Layout units of the 1080-wide reference: about 24 dp, a coin beside a counter's digits.
constexpr float kCoinSize = 72.0f;
// How far the coins spring out around the source before they fly in.
constexpr float kBurstRadius = 150.0f;

TextLabel& BuildFloatingText(Engine& engine, SceneObject& canvas) {
    SceneObject& object = engine.CreateObject("CurrencyCloudText", &canvas);
    object.AddComponent<RectTransform>().SetSizeDelta({600.0f, 110.0f});
    auto& label = object.AddComponent<TextLabel>();
    label.fontSize = 64;
    label.distanceField = true;  // it rises and fades while it scales
    const Palette palette;
    label.color = palette.gold;
    label.outline = palette.outline;  // it rises over the scene
    // Starts inactive, so the empty label draws nothing on the canvas until it is activated.
    object.SetActive(false);
    return label;
}

}  // namespace

const ObjectTemplate& RegisterCoinElement(Engine& engine) {
    // The build function captures nothing, so it can still run for coins made long after this call
    // returns.
    return engine.RegisterTemplate({std::string(kCoinElementTemplate), [](SceneObject& root) {
                                        root.AddComponent<RectTransform>().SetSizeDelta(Vec2(kCoinSize));
                                        auto& image = root.AddComponent<Image>();
                                        image.sprite = "coin";
                                        image.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
                                        image.raycastTarget = false;
                                    }});
}

// Meant to run once per scene: a repeat would replace the case list but add a second label and a
// second subscription.
void BuildCoinCloud(Engine& engine, CurrencyCloud& cloud, const GamePages& pages) {
    const SoundSettings& sounds = GameSounds::Of(engine).settings;
    CurrencyCloud::FloatingCloudCase coins;
    coins.name = UIComplete::COINS_CLOUD;
    // The case stores the address of the template the engine registered, not of a local, so it
    // stays usable after this function ends.
    coins.elementTemplate = &RegisterCoinElement(engine);
    coins.appearAudioClip = &sounds.Sound(SoundRole::CoinAppear);
    coins.collectAudioClip = &sounds.Sound(SoundRole::CoinCollect);
    coins.cloudRadius = kBurstRadius;
    cloud.floatingCloudCases = {coins};
    cloud.floatingText = &BuildFloatingText(engine, pages.canvas->GetSceneObject());

    // The handler runs later, so it copies these two addresses and owns neither object: engine and
    // cloud must both still exist when the event is raised.
    CurrencyCloud* instance = &cloud;
    Engine* scene = &engine;
    pages.pageController->OnPagesInitialising +=
        MulticastEvent<>::Handler::From([instance, scene] { instance->Initialise(*scene); });
}

}  // namespace Kelvane::Dunmoor
