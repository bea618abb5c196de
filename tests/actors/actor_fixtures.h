#pragma once
// Small scenes for the tests of the actors: an engine stepped with fixed frame times, and an
// animator whose every trigger plays a short clip that reports, through a clip event, which
// trigger fired in which frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor::Testing {

// Hears the clip events of the recording clips: one per trigger the actors fire.
class TriggerRecorder : public Component {
public:
    struct Fired {
        std::string trigger;
        uint64_t frame = 0;
    };

    std::vector<Fired> fired;

    size_t Count(std::string_view trigger) const {
        size_t n = 0;
        for (const Fired& f : fired) n += f.trigger == trigger ? 1 : 0;
        return n;
    }
    // The frame in which the trigger's clip first played, or 0.
    uint64_t FirstFrame(std::string_view trigger) const {
        for (const Fired& f : fired)
            if (f.trigger == trigger) return f.frame;
        return 0;
    }

    std::span<const NamedOperation> NamedOperations() const override {
        static constexpr NamedOperation kOperations[] = {
            NamedOperation::Of<&TriggerRecorder::Appear>("Appear"),
            NamedOperation::Of<&TriggerRecorder::Hide>("Hide"),
            NamedOperation::Of<&TriggerRecorder::Collect>("Collect"),
            NamedOperation::Of<&TriggerRecorder::Highlight>("Highlight"),
            NamedOperation::Of<&TriggerRecorder::EnterMine>("EnterMine"),
            NamedOperation::Of<&TriggerRecorder::ExitMine>("ExitMine"),
            NamedOperation::Of<&TriggerRecorder::ToLowPosition>("ToLowPosition"),
        };
        return kOperations;
    }

private:
    void Record(std::string_view trigger) {
        fired.push_back({std::string(trigger), GetEngine().GetClock().FrameCount()});
    }
    void Appear() { Record("Appear"); }
    void Hide() { Record("Hide"); }
    void Collect() { Record("Collect"); }
    void Highlight() { Record("Highlight"); }
    void EnterMine() { Record("EnterMine"); }
    void ExitMine() { Record("ExitMine"); }
    void ToLowPosition() { Record("ToLowPosition"); }
};

// Every trigger above plays a clip whose event at time 0 names it: the recorder on the same
// object hears it in the animator stage of the frame the trigger was fired in (or the next,
// when fired between frames).
inline std::shared_ptr<const AnimatorController> RecordingClips() {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* trigger : {"Appear", "Hide", "Collect", "Highlight", "EnterMine", "ExitMine", "ToLowPosition"}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = trigger;
        clip->duration = 0.01f;
        clip->events = {{0.0f, trigger}};
        controller->SetTriggerClip(trigger, clip);
    }
    return controller;
}

// Adds an animator with the recording clips and its recorder; call before the component under test.
inline TriggerRecorder& AddRecordingAnimator(SceneObject& object) {
    object.AddComponent<Animator>(RecordingClips());
    return object.AddComponent<TriggerRecorder>();
}

class ActorsTest : public ::testing::Test {
protected:
    void Step(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) engine.Step(seconds);
    }

    Engine engine;
};

}  // namespace Kelvane::Dunmoor::Testing
