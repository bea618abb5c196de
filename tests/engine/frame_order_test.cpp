/*
 * Fixes the order of the stages inside one Engine::Step. A recorder component, its routine, four
 * frame hooks and a probe on a destroyed object all append to one journal, and the test compares
 * that journal after each of two steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

using Testing::Journal;
using Testing::LifecycleProbe;

// Notes every stage of the frame it takes part in.
class StageRecorder : public Component {
public:
    // The journal is kept by reference and must outlive the component, so the test declares it
    // before the engine.
    explicit StageRecorder(Journal& journal) : journal_(journal) {}

    void Note(std::string stage) { journal_.push_back(std::move(stage)); }
    void OnTweens() { Note("tweens"); }
    void OnDelayedCalls() { Note("delayed calls"); }
    void OnEndOfFrame() { Note("end of frame"); }
    void OnPersist() { Note("persist"); }

    Routine EveryFrame() {
        for (;;) {
            // This wait is what hands control back to the engine; without it the loop would never
            // return. Each resumption adds one note.
            co_await NextFrame{};
            Note("routine");
        }
    }

protected:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

private:
    Journal& journal_;
};

TEST(FrameOrder, UpdatesThenTweensThenDelayedCallsThenRoutinesThenRemovals) {
    Journal j;
    Engine engine;
    StageRecorder& recorder = engine.CreateObject("recorder").AddComponent<StageRecorder>(j);
    engine.Hook(FrameStage::Tweens) += MulticastEvent<>::Handler::Bind<&StageRecorder::OnTweens>(&recorder);
    engine.Hook(FrameStage::DelayedCalls) += MulticastEvent<>::Handler::Bind<&StageRecorder::OnDelayedCalls>(&recorder);
    // Persist is hooked before EndOfFrame yet is expected after it: the stage decides the order,
    // not the order of hooking.
    engine.Hook(FrameStage::Persist) += MulticastEvent<>::Handler::Bind<&StageRecorder::OnPersist>(&recorder);
    engine.Hook(FrameStage::EndOfFrame) += MulticastEvent<>::Handler::Bind<&StageRecorder::OnEndOfFrame>(&recorder);
    recorder.StartRoutine(recorder.EveryFrame());
    SceneObject& doomed = engine.CreateObject("doomed");
    doomed.AddComponent<LifecycleProbe>(j, "doomed");
    // Destroying only marks the object: it still gets its Start in the next step and is removed
    // after the routines.
    engine.Destroy(doomed);
    // Drops what was noted during set-up, so the comparison covers the step alone.
    j.clear();

    engine.Step(0.1f);
    EXPECT_EQ(j, (Journal{"Start", "doomed.Start", "Update", "tweens", "delayed calls", "routine", "doomed.OnDisable",
                          "doomed.OnDestroy", "end of frame", "persist"}));
    j.clear();
    engine.Step(0.1f);
    // Start does not come again, and nothing of the doomed object is left.
    EXPECT_EQ(j, (Journal{"Update", "tweens", "delayed calls", "routine", "end of frame", "persist"}));
}

}  // namespace
}  // namespace Kelvane
