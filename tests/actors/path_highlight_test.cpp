/*
 * Checks that a marker is lit and dimmed through an emission colour in each renderer's own
 * property block, leaving the shared material alone, and that it can be lowered and switched off.
 * The fixture builds a marker of two parts that share one material, with a recording animator. It
 * does so inside a build scope, so the renderers are listed before the marker wakes and dims them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "actor_fixtures.h"
#include "actors/path_highlight.h"
#include "platform/engine/renderer.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;

class PathHighlightTest : public ActorsTest {
protected:
    PathHighlightTest() {
        material = engine.Rendering().CreateMaterial("marker", Color{0.2f, 0.3f, 0.4f, 1.0f});
        emission = engine.Rendering().Property("_EmissionColor");
        Engine::BuildScope build(engine);
        SceneObject& root = engine.CreateObject("Marker");
        recorder = &Testing::AddRecordingAnimator(root);
        marker = &root.AddComponent<PathHighlight>();
        for (int i = 0; i < 2; ++i)
            marker->renderers.push_back(&AddRenderer(engine.CreateObject("Part", &root), "marker", material));
        // Set on the renderer before the marker wakes: lighting must keep it.
        marker->renderers[0]->SetPropertyBlock([] {
            MaterialPropertyBlock block;
            block.SetColor(kMainColorProperty, Color{1.0f, 0.0f, 0.0f, 1.0f});
            return block;
        }());
        // The marker wakes here, so its renderers and the red set on the first one must be in
        // place by now.
        build.Close();
    }

    // Gives no value when the block holds no emission, which is how the tests see that a renderer
    // was left alone.
    std::optional<Color> Emission(size_t renderer) const {
        return marker->renderers[renderer]->GetPropertyBlock().GetColor(emission);
    }
    static Color Grey(float level) { return {level, level, level, 1.0f}; }

    std::shared_ptr<Material> material;
    PropertyId emission;
    Testing::TriggerRecorder* recorder = nullptr;
    PathHighlight* marker = nullptr;
};

TEST_F(PathHighlightTest, StartsDimmedThroughTheRenderersOwnValues) {
    EXPECT_FALSE(marker->HighlightState());
    EXPECT_EQ(Emission(0), Grey(0.57f));
    EXPECT_EQ(Emission(1), Grey(0.57f));
    EXPECT_EQ(marker->renderers[0]->GetPropertyBlock().GetColor(kMainColorProperty), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // Both parts share this material, so a change to it would show on every marker using it.
    EXPECT_EQ(material->color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
    EXPECT_FALSE(material->transparent);
}

TEST_F(PathHighlightTest, TouchesTheRenderersOnlyWhenTheStateChanges) {
    // Cleared behind the marker's back: a call that touched the renderers would show.
    marker->renderers[1]->ClearPropertyBlock();
    // The marker starts dimmed, so this asks for the state it already has and the cleared block
    // must stay empty.
    marker->Highlight(false);
    EXPECT_EQ(Emission(1), std::nullopt);

    marker->Highlight(true);
    EXPECT_TRUE(marker->HighlightState());
    EXPECT_EQ(Emission(0), Grey(0.8f));
    EXPECT_EQ(Emission(1), Grey(0.8f));
    EXPECT_EQ(marker->renderers[0]->GetPropertyBlock().GetColor(kMainColorProperty), (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // The same check in the lit state: a repeated call must not write 0.8 again.
    marker->renderers[1]->ClearPropertyBlock();
    marker->Highlight(true);
    EXPECT_EQ(Emission(1), std::nullopt);

    marker->Highlight(false);
    EXPECT_EQ(Emission(1), Grey(0.57f));
    EXPECT_EQ(material->color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
}

TEST_F(PathHighlightTest, PutDownLowersAndDisableSwitchesTheMarkerOff) {
    marker->PutDown();
    // The recorder hears the trigger only when the animator runs, hence the step; Disable below
    // takes effect at once and needs none.
    Step(1, 0.02f);
    EXPECT_EQ(recorder->Count("ToLowPosition"), 1u);
    marker->Disable();
    EXPECT_FALSE(marker->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace Kelvane::Dunmoor
