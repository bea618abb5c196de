/*
 * Drives UI widgets inside a small test scene: each test builds elements, attaches the component
 * under test, steps frames and checks scales, texts, alphas and which element takes a press.
 * Currency, loading, tween and settings calls go through the scene's engine, so a widget and the
 * static calls meet there. Components are wired by hand before they are initialised or the first
 * frame runs. The settings tests also use a folder on disk, which lets a second scene read what
 * the first one flushed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/loading/loading_screen.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/audio_switches_save.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/bounce_effect.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/scalable_object.h"
#include "platform/framework/ui/sibling_order.h"
#include "platform/framework/ui/ui_tweens.h"
#include "ui_test_scene.h"

namespace Kelvane {
namespace {

using Testing::UiScene;

TEST(CurrencyPanelTest, ShowsTheIconAndAmountAndRedrawsOnEveryChange) {
    UiScene scene;
    auto& store = scene.engine.CreateObject("currencies").AddComponent<CurrencyStore>();
    store.currencies = {{CurrencyType::Coins, "coin_icon"}};
    store.Init();
    // Set before the panel exists, so the 25 checked below can only come from Initialise reading
    // the current amount, not from a change notice.
    CurrencyStore::Set(scene.engine, CurrencyType::Coins, 25);

    RectTransform& rect = scene.Element(scene.root, "coinsPanel", {0, 0}, {300, 100});
    auto& panel = rect.GetSceneObject().AddComponent<CurrencyPanel>();
    panel.text = &scene.Element(rect.GetSceneObject(), "amount", {0, 0}, {200, 100}).GetSceneObject().AddComponent<TextLabel>();
    panel.icon = &scene.Element(rect.GetSceneObject(), "icon", {-120, 0}, {80, 80}).GetSceneObject().AddComponent<Image>();
    panel.Initialise();
    EXPECT_EQ(panel.icon->sprite, "coin_icon");
    EXPECT_EQ(panel.text->text, "25");

    CurrencyStore::Add(scene.engine, CurrencyType::Coins, 10);
    EXPECT_EQ(panel.text->text, "35");
    // 12345 / 1000 is 12.345, shown with one decimal and a K; 25 and 35 above are written out in
    // full.
    CurrencyStore::Set(scene.engine, CurrencyType::Coins, 12345);
    EXPECT_EQ(panel.text->text, "12.3K");

    // Once the panel is gone it no longer follows the currency.
    scene.engine.Destroy(rect.GetSceneObject());
    scene.Step();
    // The label went with its object, so the check is on the store: the change must go through
    // with no panel left, 12345 + 1 = 12346.
    CurrencyStore::Add(scene.engine, CurrencyType::Coins, 1);
    EXPECT_EQ(CurrencyStore::Get(scene.engine, CurrencyType::Coins), 12346);
}

TEST(BounceEffectTest, SqueezesAndReturnsToTheRestingScaleEvenWhenPressedAgainMidway) {
    UiScene scene;
    RectTransform& cell = scene.Element(scene.root, "cell", {0, 0}, {280, 280});
    BounceEffect bounce;
    bounce.Bounce();  // before Activate: nothing
    EXPECT_FALSE(bounce.IsBouncing());
    bounce.Activate(cell.GetTransform());
    bounce.Bounce();
    // Six steps of 0.01 s stop inside the squeeze, so the second press finds the cell already
    // smaller than its rest scale.
    scene.Seconds(0.06f, 0.01f);
    EXPECT_LT(cell.LocalScale().x, 1.0f);
    bounce.Bounce();  // restarts from rest
    float smallest = 1.0f;
    // 60 steps of 0.01 s give the restarted bounce 0.6 s to finish. The short step also samples
    // the curve finely enough for the smallest scale seen to fall within 1e-3 of the real lowest
    // point.
    for (int i = 0; i < 60; ++i) {
        scene.Step(0.01f);
        smallest = std::min(smallest, cell.LocalScale().x);
    }
    // If the second press took the shrunken scale as its rest, the cell would dip below
    // squeezeScale and settle under 1.
    EXPECT_NEAR(smallest, bounce.squeezeScale, 1e-3f);
    EXPECT_FALSE(bounce.IsBouncing());
    EXPECT_EQ(cell.LocalScale(), Vec3(1.0f));
}

TEST(LoadingScreenTest, HidesOnceTheGameIsReadyAndLetsPressesThroughWhileFading) {
    UiScene scene;
    LoadingScreen::MarkGameAsReady(scene.engine);  // no loading screen yet: nothing happens
    Button& play = scene.MakeButton(scene.root, "play", {0, 0});
    int clicks = 0;
    play.onClick += Delegate<void()>::From([&] { ++clicks; });
    // The overlay comes last, on top of everything.
    RectTransform& overlay = scene.Element(scene.root, "loading", {0, 0}, {1080, 1920});
    overlay.GetSceneObject().AddComponent<Image>();
    auto& group = overlay.GetSceneObject().AddComponent<FadeGroup>();
    auto& loading = overlay.GetSceneObject().AddComponent<LoadingScreen>();
    int hidden = 0;
    loading.OnHidden += Delegate<void()>::From([&] { ++hidden; });

    scene.router.ClickAt(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);  // the overlay covers the button
    LoadingScreen::MarkGameAsReady(scene.engine);
    EXPECT_TRUE(loading.IsGameReady());
    // No frame runs between the ready mark and this press, so the overlay must stop blocking at
    // the call itself, while it is still fully drawn.
    scene.router.ClickAt(UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    scene.Seconds(loading.fadeDuration + 0.1f);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(overlay.GetSceneObject().ActiveSelf());
    // A repeated mark must not announce the hiding again: the count stays at 1.
    LoadingScreen::MarkGameAsReady(scene.engine);
    EXPECT_EQ(hidden, 1);
}

TEST(UiTweensTest, LayoutMovesAndFadesReachTheirEndsAndDieWithTheirObject) {
    UiScene scene;
    TweenService& tweens = TweenService::Of(scene.engine);
    RectTransform& button = scene.Element(scene.root, "button", {-2000, 300}, {200, 100});
    Image& image = button.GetSceneObject().AddComponent<Image>();
    // Three different colour channels with zero alpha, so the check after the fade shows that only
    // alpha was changed.
    image.color = {0.2f, 0.4f, 0.6f, 0.0f};
    auto& group = button.GetSceneObject().AddComponent<FadeGroup>();
    group.alpha = 0.0f;

    // A slide in from off the screen, the vertical position left as it is.
    MoveLayoutPosition(tweens, button, {0, button.AnchoredPosition().y}, 0.4f).SetEase(Ease::OutCubic);
    Fade(tweens, image, 1.0f, 0.2f);
    Fade(tweens, group, 1.0f, 0.2f);
    // Outlasts the 0.4 s slide and both 0.2 s fades. The checks are exact, so each tween has to
    // land on its end value and not merely near it.
    scene.Seconds(0.5f);
    EXPECT_EQ(button.AnchoredPosition(), Vec2(0, 300));
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(group.alpha, 1.0f);

    // One-second tweens, still running when the object is destroyed just below.
    MoveLayoutPosition(tweens, button, {500, 300}, 1.0f);
    TintTo(tweens, image, Color{1, 0, 0, 1}, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&button));
    scene.engine.Destroy(button.GetSceneObject());
    scene.Seconds(1.2f);  // the tweens went with the object: nothing touches freed memory
    EXPECT_FALSE(tweens.IsTweening(&button));
}

TEST(SiblingOrderTest, TheLastSiblingDrawsOnTopWithoutLifecycleCalls) {
    UiScene scene;
    Button& first = scene.MakeButton(scene.root, "first", {0, 0});
    Button& second = scene.MakeButton(scene.root, "second", {0, 0});
    // Both buttons cover the same spot, so sibling order alone decides which one is hit.
    EXPECT_EQ(scene.router.TargetAt(UiScene::Screen({0, 0})), &second);
    SetAsLastSibling(first.GetSceneObject());
    EXPECT_EQ(scene.router.TargetAt(UiScene::Screen({0, 0})), &first);
    EXPECT_EQ(scene.root.ChildCount(), 2u);

    // Under an inactive parent the object is not woken by the move.
    struct Watch : Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    SceneObject& hidden = scene.engine.CreateObject("hidden", &scene.root);
    SceneObject& a = scene.engine.CreateObject("a", &hidden);
    // A second child gives the move something to do: a goes from index 0 to index 1.
    scene.engine.CreateObject("b", &hidden);
    Watch& watch = a.AddComponent<Watch>();
    hidden.SetActive(false);
    // Read after the parent is switched off, so enable calls made while setting up are not counted
    // against the move.
    const int before = watch.enables;
    SetAsLastSibling(a);
    EXPECT_EQ(&hidden.GetChild(1), &a);
    EXPECT_EQ(watch.enables, before);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(a.ActiveInHierarchy());
}

// The settings panel as a scene would hold it, over a save store that keeps `folder`.
struct SettingsScene {
    // The save store and the audio service are added before the panel that works with them, and
    // the panel's references are all filled in before the build scope closes.
    explicit SettingsScene(const std::filesystem::path& folder) {
        SaveStoreOptions options;
        options.folder = folder;
        scene.engine.AddService<SaveStore>(scene.engine, options).Init(true, false, -1.0f);
        AudioService::InstallSilent(scene.engine);
        Engine::BuildScope build(scene.engine);
        RectTransform& rect = scene.Element(scene.root, "settings", {400, 800}, {200, 400});
        rect.GetSceneObject().AddComponent<ScalableObject>();
        group = &rect.GetSceneObject().AddComponent<FadeGroup>();
        panel = &rect.GetSceneObject().AddComponent<SettingsPanel>();
        panel->clickSound = {"button_click"};
        // Offsets are relative to the panel: (400, 800) plus (0, 100) puts this button at (400,
        // 900), the point the press tests aim at.
        panel->soundButton = &scene.MakeButton(rect.GetSceneObject(), "sound", {0, 100});
        panel->vibrationButton = &scene.MakeButton(rect.GetSceneObject(), "vibration", {0, -100});
        panel->soundOnIcon = &scene.Element(rect.GetSceneObject(), "on", {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
        panel->soundOffIcon = &scene.Element(rect.GetSceneObject(), "off", {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
        build.Close();
    }
    AudioService& Audio() { return AudioService::Of(scene.engine); }

    UiScene scene;
    // Both pointers refer to components owned by the scene and are valid only as long as it and
    // the panel's object live.
    SettingsPanel* panel = nullptr;
    FadeGroup* group = nullptr;
};

class SettingsPanelTest : public ::testing::Test {
protected:
    // The test's name is part of the path, so the tests of this fixture do not share saves. It can
    // be read here because the fixture is constructed while its test is current.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("dunmoor_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what an interrupted run may have left; old switches would otherwise be loaded as
        // this test's starting state.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(SettingsPanelTest, SwitchesActOnTheAudioServiceAndSurviveARestart) {
    {
        // The inner block ends this scene before the restarted one opens the same folder, so the
        // switches can only carry over through the saved file.
        SettingsScene s(folder);
        s.scene.Step();  // scene start: saved switches (none yet) applied
        EXPECT_TRUE(s.Audio().IsSoundEnabled());
        EXPECT_TRUE(s.panel->soundOnIcon->Enabled());
        EXPECT_TRUE(s.panel->soundButton->Click());
        EXPECT_TRUE(s.panel->vibrationButton->Click());
        EXPECT_FALSE(s.Audio().IsSoundEnabled());
        EXPECT_FALSE(s.Audio().IsVibrationEnabled());
        EXPECT_FALSE(s.panel->soundOnIcon->Enabled());
        EXPECT_TRUE(s.panel->soundOffIcon->Enabled());
        // The first click turns the sound off, yet the second one is still recorded.
        ASSERT_EQ(s.Audio().Recorder()->Played().size(), 2u);  // a click sound each
        for (const auto& voice : s.Audio().Recorder()->Played()) EXPECT_EQ(voice.clip, "button_click");
        // Written out explicitly, and asserted, since the restart below has nothing to read if
        // this fails.
        ASSERT_TRUE(SaveStore::Of(s.scene.engine).FlushNow());
    }
    SettingsScene restarted(folder);
    restarted.scene.Step();
    EXPECT_FALSE(restarted.Audio().IsSoundEnabled());
    EXPECT_FALSE(restarted.Audio().IsVibrationEnabled());
    EXPECT_TRUE(restarted.panel->soundOffIcon->Enabled());
}

TEST_F(SettingsPanelTest, HiddenPanelTakesNoPressesAndShowsWithAPop) {
    SettingsScene s(folder);
    s.scene.Step();
    // With true the panel is hidden within the call: the scale is checked as zero before another
    // frame runs.
    SettingsPanel::HidePanel(s.scene.engine, true);
    EXPECT_FALSE(s.panel->IsPanelDisplayed());
    EXPECT_EQ(s.panel->GetTransform().LocalScale(), Vec3(0.0f));
    EXPECT_FALSE(s.group->blocksRaycasts);
    EXPECT_FALSE(s.scene.router.ClickAt(UiScene::Screen({400, 900})));
    // Hidden again, animated (the main menu closing after the game hid the panel at once): a
    // hidden panel does not swell into view on its way to nothing.
    SettingsPanel::HidePanel(s.scene.engine, false);
    for (int frame = 0; frame < 20; ++frame) {
        s.scene.Step();
        // An assertion, so the loop stops at the first frame in which the panel shows.
        ASSERT_EQ(s.panel->GetTransform().LocalScale(), Vec3(0.0f)) << "frame " << frame;
    }

    SettingsPanel::ShowPanel(s.scene.engine, false);
    EXPECT_TRUE(s.panel->IsPanelDisplayed());
    s.scene.Seconds(s.panel->duration + 0.05f);
    EXPECT_EQ(s.panel->GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_TRUE(s.scene.router.ClickAt(UiScene::Screen({400, 900})));
    // The sound starts on and each press flips it. Off here means exactly one press counted; had
    // the one on the hidden panel got through, this second one would have turned it on again.
    EXPECT_FALSE(s.Audio().IsSoundEnabled());
}

}  // namespace
}  // namespace Kelvane
