// The slide of a menu button between its place and a place off the screen.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"
#include "ui/ui_main_menu_button.h"

namespace Kelvane::Dunmoor {
namespace {

TEST(UIMainMenuButtonTest, SlidesInFromOffTheScreenAndIgnoresRequestsWhileSliding) {
    Engine engine;
    auto& rect = engine.CreateObject("button").AddComponent<RectTransform>();
    rect.SetAnchoredPosition({120.0f, -300.0f});
    UIMainMenuButton slide;
    slide.rect = &rect;
    slide.showHideDuration = 0.5f;
    slide.showStoreAdButtonsCurve = Ease::Linear;
    slide.Init(-400.0f);
    EXPECT_EQ(slide.savedRectPosX, 120.0f);

    slide.Hide(true);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-400.0f, -300.0f));
    slide.Show(false);
    EXPECT_EQ(rect.AnchoredPosition().x, -400.0f);
    for (int frame = 0; frame < 15; ++frame) engine.Step(0.02f);  // 0.3 s of 0.5
    slide.Hide(true);                                             // ignored: the slide in is running
    EXPECT_NEAR(rect.AnchoredPosition().x, -400.0f + 520.0f * 0.6f, 1.0f);
    for (int frame = 0; frame < 15; ++frame) engine.Step(0.02f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(120.0f, -300.0f));
    EXPECT_FALSE(slide.showHideCase.IsActive());
}

}  // namespace
}  // namespace Kelvane::Dunmoor
