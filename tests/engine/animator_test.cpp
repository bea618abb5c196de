/*
 * Runs real Animator components inside an Engine, stepping frames by hand, and checks which
 * operations a clip's events reach, what pose the object holds and which animators the frame still
 * advances. Clips are built in memory. The component types below offer operations by name through
 * NamedOperations, and what they hear goes into a list that is compared whole, so a missing, extra
 * or misplaced call fails the test. Many tests change the object, clip or controller from inside
 * an event, while the animator is still working through that clip. Step lengths are chosen against
 * event times, so which events fall due in a frame is part of each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

// Records the position along with the operation, which lets a test tell whether the pose was
// applied before the event was fired.
class Tile : public Component {
public:
    std::vector<std::pair<std::string, Vec3>> events;  // operation, position when called
    void OnMovementComplete() { events.emplace_back("OnMovementComplete", GetTransform().Position()); }
    void OnHalfway() { events.emplace_back("OnHalfway", GetTransform().Position()); }
    std::span<const NamedOperation> NamedOperations() const override {
        // The returned span only points at this array, so it needs static storage; a plain local
        // would be gone by the time the caller reads it.
        static constexpr NamedOperation kOperations[] = {
            NamedOperation::Of<&Tile::OnMovementComplete>("OnMovementComplete"),
            NamedOperation::Of<&Tile::OnHalfway>("OnHalfway")};
        return kOperations;
    }
};

std::shared_ptr<AnimatorController> TileController() {
    auto slide = std::make_shared<AnimationClip>();
    slide->name = "MoveRight";
    slide->duration = 0.25f;
    // The offset is added to where the object stood when the clip began: a cell at x = 2 ends at
    // 3, not at 1.
    slide->positionOffset.keys = {{0.0f, Vec3(0)}, {0.25f, Vec3(1, 0, 0)}};
    // The second event sits exactly on the clip's end, so it is reached only if the last,
    // shortened advance still counts its end time as passed.
    slide->events = {{0.125f, "OnHalfway"}, {0.25f, "OnMovementComplete"}};
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Final";
    pop->duration = 0.2f;
    // The keys fall on multiples of 0.1, so steps of that length land on a key and the test can
    // compare with key values.
    pop->scale.keys = {{0.0f, Vec3(1)}, {0.1f, Vec3(1.2f)}, {0.2f, Vec3(0)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("MoveRight", slide);
    controller->SetTriggerClip("Final", pop);
    return controller;
}

TEST(Animator, TriggerPlaysItsClipAndFiresEventsAtTheirTimes) {
    Engine engine;
    SceneObject& cell = engine.CreateObject("cell");
    cell.GetTransform().SetPosition({2, 0, 3});
    Animator& animator = cell.AddComponent<Animator>(TileController());
    Tile& tile = cell.AddComponent<Tile>();
    // The first trigger is sent by hash, the later ones by name, which covers both ways of calling
    // SetTrigger.
    const int moveRight = Animator::StringToHash("MoveRight");
    EXPECT_EQ(moveRight, Animator::StringToHash("MoveRight"));
    EXPECT_NE(moveRight, Animator::StringToHash("MoveLeft"));

    animator.SetTrigger(moveRight);
    engine.Step(0.1f);
    EXPECT_TRUE(tile.events.empty());
    // 0.1 of 0.25 seconds is 0.4 of the way, and 2 + 0.4 = 2.4. The halfway event at 0.125 is
    // still ahead.
    EXPECT_NEAR(cell.GetTransform().Position().x, 2.4f, 1e-5);
    engine.Step(0.1f);
    ASSERT_EQ(tile.events.size(), 1u);
    EXPECT_EQ(tile.events[0].first, "OnHalfway");
    engine.Step(0.1f);  // passes the end: clamped to the final pose, then the end event
    ASSERT_EQ(tile.events.size(), 2u);
    EXPECT_EQ(tile.events[1].first, "OnMovementComplete");
    // The position was noted inside the event, so 3 shows that the final pose was in place before
    // the end event was told.
    EXPECT_NEAR(tile.events[1].second.x, 3.0f, 1e-5);
    EXPECT_FALSE(animator.IsPlaying());
    engine.Step(0.1f);
    EXPECT_EQ(tile.events.size(), 2u);  // nothing fires twice
    EXPECT_NEAR(cell.GetTransform().Position().x, 3.0f, 1e-5);  // the last pose stays

    // Scale keys are absolute; unknown triggers are ignored.
    animator.SetTrigger("Final");
    // Sent after "Final" and before the step, so the scale checks below would fail if an unknown
    // trigger stopped the clip just started.
    animator.SetTrigger("NoSuchTrigger");
    engine.Step(0.1f);
    EXPECT_NEAR(cell.GetTransform().LocalScale().x, 1.2f, 1e-5);
    engine.Step(0.1f);
    EXPECT_NEAR(cell.GetTransform().LocalScale().x, 0.0f, 1e-5);
    EXPECT_NEAR(cell.GetTransform().Position().x, 3.0f, 1e-5);  // no position track: untouched
}

TEST(Animator, DeactivationStopsTheClipAndTheEntryClipReplaysOnReuse) {
    Engine engine;
    auto controller = TileController();
    auto hidden = std::make_shared<AnimationClip>();
    // A clip of no length with a single key acts as a pose: it has nothing to play out, only a
    // scale of 0 to apply.
    hidden->duration = 0.0f;
    hidden->scale.keys = {{0.0f, Vec3(0)}};
    controller->SetEntryClip(hidden);
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>(controller);
    Tile& tile = piece.AddComponent<Tile>();
    // No step has run yet: adding the animator to an active object is enough to apply the entry
    // clip.
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vec3(0));
    animator.SetTrigger("MoveRight");
    engine.Step(0.1f);
    // Switched off at 0.1, just before the halfway event at 0.125.
    piece.SetActive(false);
    // Long enough to pass both events of the slide if the clip were still running.
    engine.Step(0.3f);
    EXPECT_TRUE(tile.events.empty());
    // Overwrites the hidden scale, so the 0 read after reactivation can only come from the entry
    // clip being applied again.
    piece.GetTransform().SetLocalScale(Vec3(1));
    piece.SetActive(true);
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vec3(0));
}

// ---- clip events that change the object they run on ----

using Journal = std::vector<std::string>;

// Moves the object by 1 along x over the duration, so x shows how far the clip has got: 0.1 into a
// clip of 0.2 gives 0.5. Events keep the order given, with no sorting by time. Tests that play the
// clip by reference hold the returned pointer in a local while it plays.
std::shared_ptr<AnimationClip> ClipWithEvents(float duration, std::vector<AnimationEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = duration;
    clip->positionOffset.keys = {{0.0f, Vec3(0)}, {duration, Vec3(1, 0, 0)}};
    clip->events = std::move(events);
    return clip;
}

// Takes "Return" and runs `onReturn`, as a pooled piece that goes back to its pool would.
class Returner : public Component {
public:
    // The journal is kept by reference and belongs to the test, so it has to exist whenever an
    // event may fire.
    Returner(Journal& journal, std::function<void(Returner&)> onReturn)
        : journal_(journal), onReturn_(std::move(onReturn)) {}
    void Return() {
        // Written before the callback runs, so the call is on record even when the callback
        // switches the object off or replaces the clip.
        journal_.push_back("returner.Return");
        // Hands itself over so that the callback can reach the object, its parent or its animator
        // without capturing them.
        onReturn_(*this);
    }
    std::span<const NamedOperation> NamedOperations() const override {
        static constexpr NamedOperation kOperations[] = {NamedOperation::Of<&Returner::Return>("Return")};
        return kOperations;
    }

private:
    Journal& journal_;
    std::function<void(Returner&)> onReturn_;
};

// Notes every operation it takes, in order, as "label.Operation".
class Listener : public Component {
public:
    // The label tells several listeners on one object apart in a shared journal.
    explicit Listener(Journal& journal, std::string label = "listener") : journal_(journal), label_(std::move(label)) {}
    void Return() { journal_.push_back(label_ + ".Return"); }
    void Spark() { journal_.push_back(label_ + ".Spark"); }
    std::span<const NamedOperation> NamedOperations() const override {
        // "Return" is also taken by Returner. With both on one object, a test can see whether the
        // second taker still hears an event after the first has changed something.
        static constexpr NamedOperation kOperations[] = {NamedOperation::Of<&Listener::Return>("Return"),
                                                         NamedOperation::Of<&Listener::Spark>("Spark")};
        return kOperations;
    }

private:
    Journal& journal_;
    std::string label_;
};

TEST(Animator, AnEventThatPutsItsObjectAwayIsTheLastOneItHears) {
    // Three ways to stop the animator from inside its own event: through its object, through the
    // parent, and through the component alone.
    const struct {
        const char* name;
        std::function<void(Returner&)> putAway;
    } cases[] = {
        {"own object deactivated", [](Returner& r) { r.GetSceneObject().SetActive(false); }},
        {"parent deactivated", [](Returner& r) { r.GetSceneObject().Parent()->SetActive(false); }},
        {"animator disabled", [](Returner& r) { r.GetSceneObject().GetComponent<Animator>()->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Journal journal;
        SceneObject& pool = engine.CreateObject("pool");
        SceneObject& piece = engine.CreateObject("piece", &pool);
        Animator& animator = piece.AddComponent<Animator>();
        // Added before the listener, so it takes "Return" first. If the pass went on after that,
        // "listener.Return" would be the next entry.
        piece.AddComponent<Returner>(journal, c.putAway);
        piece.AddComponent<Listener>(journal);
        // Covers three kinds of leftovers: another taker of the same event, another event at the
        // same time, and a later event.
        const auto clip = ClipWithEvents(0.2f, {{0.05f, "Return"}, {0.05f, "Spark"}, {0.1f, "Spark"}});
        animator.Play(*clip);
        engine.Step(0.25f);  // every event is due in this one frame
        EXPECT_EQ(journal, (Journal{"returner.Return"}));
        EXPECT_FALSE(animator.IsPlaying());
        // A second frame shows that the dropped events were discarded, not put off.
        engine.Step(0.25f);
        EXPECT_EQ(journal.size(), 1u);
    }
}

TEST(Animator, AClipRestartedByItsOwnEventDropsTheRestOfTheOldPass) {
    Engine engine;
    Journal journal;
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>();
    const auto clip = ClipWithEvents(0.2f, {{0.05f, "Return"}, {0.1f, "Spark"}});
    int restarts = 0;
    piece.AddComponent<Returner>(journal, [&](Returner&) {
        // Only the first call restarts the clip. Without the counter each new pass would restart
        // itself at 0.05 and "Spark" at 0.1 would not be reached.
        if (restarts++ == 0) animator.Play(*clip);
    });
    piece.AddComponent<Listener>(journal);
    animator.Play(*clip);
    // The restart puts the clip back at 0: the rest of the old pass, even the other taker of
    // the same event, is dropped, and the new pass has its events ahead.
    engine.Step(0.15f);
    EXPECT_EQ(journal, (Journal{"returner.Return"}));
    // The new pass runs from 0 to 0.15 and meets both events. Had the first step spent its
    // remaining time on the restarted clip, a second "Return" would already have been in the
    // journal above.
    engine.Step(0.15f);
    EXPECT_EQ(journal, (Journal{"returner.Return", "returner.Return", "listener.Return", "listener.Spark"}));
}

// ---- resolving clip events ----

// Takes no clip events; counts how often it is asked which it takes.
class Bystander : public Component {
public:
    // Mutable because NamedOperations is const and still has to count its calls.
    mutable int asked = 0;
    std::span<const NamedOperation> NamedOperations() const override {
        ++asked;
        return {};
    }
};

TEST(Animator, EventsAreResolvedWhenTheirClipIsBoundNeverWhenTheyFire) {
    Engine engine;
    Journal journal;
    // One event per step of 0.1, the last on the clip's end, so resolving at fire time would raise
    // the count several times in one play.
    const auto slide = ClipWithEvents(0.3f, {{0.1f, "Spark"}, {0.2f, "Spark"}, {0.3f, "Spark"}});
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("Slide", slide);
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>(controller);
    Bystander& bystander = piece.AddComponent<Bystander>();
    piece.AddComponent<Listener>(journal);
    const auto playOut = [&](auto start) {
        start();
        // Four steps make 0.4 against a clip of 0.3; the spare step makes sure the clip has ended
        // before the next row starts it, whatever the rounding.
        for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    };
    // The rows run in order on one object, and askedAfter is a running total. Replaying a
    // trigger's clip reuses what was resolved, so the total stays at 1. A changed component list
    // or controller costs one more round, and a clip played by reference is resolved at each Play,
    // hence 5 and then 6.
    const struct {
        const char* name;
        std::function<void()> start;
        int askedAfter;
    } plays[] = {
        {"first play of a trigger's clip", [&] { animator.SetTrigger("Slide"); }, 1},
        {"the same clip again", [&] { animator.SetTrigger("Slide"); }, 1},
        {"after a component was added",
         [&] {
             // The new bystander has its own counter; the test reads only the first one. It takes
             // no events, so the number of sparks per play stays at three.
             piece.AddComponent<Bystander>();
             animator.SetTrigger("Slide");
         },
         2},
        {"after the controller changed",
         [&] {
             // The added trigger has nothing to do with "Slide", yet any change to the controller
             // makes the next play resolve again.
             controller->SetTriggerClip("Other", ClipWithEvents(0.1f, {}));
             animator.SetTrigger("Slide");
         },
         3},
        {"under another controller",
         [&] {
             auto other = std::make_shared<AnimatorController>();
             // The same clip object under a different controller still counts as a new binding.
             other->SetTriggerClip("Slide", slide);
             animator.SetController(other);
             animator.SetTrigger("Slide");
         },
         4},
        {"a clip played by reference", [&] { animator.Play(*slide); }, 5},
        {"and again", [&] { animator.Play(*slide); }, 6},
    };
    size_t sparks = 0;
    for (const auto& p : plays) {
        SCOPED_TRACE(p.name);
        playOut(p.start);
        // Three events and one listener: 3 after the first row, 21 after the seventh.
        sparks += 3;
        EXPECT_EQ(journal.size(), sparks);  // every event still reaches its taker
        EXPECT_EQ(bystander.asked, p.askedAfter);
    }
}

TEST(Animator, AComponentAddedWhileTheClipPlaysHearsItsLaterEvents) {
    Engine engine;
    Journal journal;
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>();
    const auto clip = ClipWithEvents(0.2f, {{0.05f, "Spark"}, {0.15f, "Spark"}});
    animator.Play(*clip);
    engine.Step(0.1f);
    // Added at 0.1, after the event at 0.05 has passed unheard and before the one at 0.15. The
    // clip was bound without this component, so the binding has to be renewed while it plays.
    piece.AddComponent<Listener>(journal);
    engine.Step(0.1f);
    // One entry, not two: the event that passed before the listener existed is not delivered late.
    EXPECT_EQ(journal, (Journal{"listener.Spark"}));
}

TEST(Animator, EveryComponentTakingAnOperationHearsItInComponentOrder) {
    Engine engine;
    Journal journal;
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>();
    piece.AddComponent<Listener>(journal, "first");
    piece.AddComponent<Bystander>();
    // An empty callback leaves the object and clip alone, so the listener after it still gets its
    // turn.
    piece.AddComponent<Returner>(journal, [](Returner&) {});
    piece.AddComponent<Listener>(journal, "last");
    // Events in the clip's order; for each, its takers in the order they were added.
    const auto clip = ClipWithEvents(0.1f, {{0.1f, "Spark"}, {0.1f, "NoOneTakesThis"}, {0.05f, "Return"}});
    animator.Play(*clip);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"first.Spark", "last.Spark", "first.Return", "returner.Return", "last.Return"}));
}

// ---- which animators the frame advances ----

TEST(Animator, OnlyAnimatorsWithAClipToPlayAreAdvanced) {
    Engine engine;
    const auto clip = ClipWithEvents(0.2f, {});
    std::vector<Animator*> animators;
    // No controller means no entry clip, so these animators start with nothing to play.
    for (int i = 0; i < 3; ++i) animators.push_back(&engine.CreateObject("cell").AddComponent<Animator>());
    EXPECT_EQ(engine.AnimatorCount(), 0u);  // nothing played yet

    for (Animator* a : animators) a->Play(*clip);
    animators[0]->Play(*clip);  // played twice: still advanced once
    EXPECT_EQ(engine.AnimatorCount(), 3u);
    engine.Step(0.1f);
    EXPECT_EQ(engine.AnimatorCount(), 3u);
    engine.Step(0.1f);  // the clips end: nothing left to advance
    EXPECT_EQ(engine.AnimatorCount(), 0u);
    EXPECT_NEAR(animators[2]->GetTransform().Position().x, 1.0f, 1e-5);

    animators[1]->Play(*clip);  // played again: back in the frame
    EXPECT_EQ(engine.AnimatorCount(), 1u);
    engine.Step(0.1f);
    // The second play starts from where the first ended: 1 plus half of the clip's offset gives
    // 1.5.
    EXPECT_NEAR(animators[1]->GetTransform().Position().x, 1.5f, 1e-5);

    // Played while its object is pooled: advanced from the moment it is back.
    animators[1]->GetSceneObject().SetActive(false);
    animators[2]->GetSceneObject().SetActive(false);
    animators[2]->Play(*clip);
    // The second animator was stopped halfway through its clip and the third was played while
    // switched off; neither may be counted.
    EXPECT_EQ(engine.AnimatorCount(), 0u);
    animators[2]->GetSceneObject().SetActive(true);
    // Only the third object is back on, so the count is 1 although two clips were left unplayed.
    EXPECT_EQ(engine.AnimatorCount(), 1u);
}

// ---- changing the controller ----

TEST(Animator, ChangingTheControllerStopsTheClipItWasPlaying) {
    Engine engine;
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>();
    {
        // Only the animator keeps the old controller, and so its clip, alive.
        auto old = std::make_shared<AnimatorController>();
        old->SetTriggerClip("Slide", ClipWithEvents(1.0f, {}));
        // Moving the pointer gives up the test's own share, so replacing the controller below
        // really destroys the clip.
        animator.SetController(std::move(old));
    }
    animator.SetTrigger("Slide");
    engine.Step(0.1f);
    // The clip is 0.1 into its 1.0 seconds here. The new controller is empty, so there is nothing
    // to play in its place.
    animator.SetController(std::make_shared<AnimatorController>());
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentClip(), nullptr);
    engine.Step(0.1f);  // AddressSanitizer reports a read of the freed clip
    EXPECT_NEAR(piece.GetTransform().Position().x, 0.1f, 1e-5);  // the pose it had stays
    EXPECT_EQ(engine.AnimatorCount(), 0u);
}

TEST(Animator, AnEventThatChangesTheControllerIsTheLastOneTheClipFires) {
    Engine engine;
    Journal journal;
    auto controller = std::make_shared<AnimatorController>();
    // A step of 0.15 makes both events due, so "Spark" would be heard if the pass went on after
    // the change.
    controller->SetTriggerClip("Slide", ClipWithEvents(0.2f, {{0.05f, "Return"}, {0.1f, "Spark"}}));
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>(controller);
    bool changed = false;
    piece.AddComponent<Returner>(journal, [&](Returner&) {
        // std::exchange returns the old value, so the controller is replaced on the first "Return"
        // only and the second play can run to its end.
        if (!std::exchange(changed, true)) animator.SetController(std::make_shared<AnimatorController>(*controller));
    });
    piece.AddComponent<Listener>(journal);
    animator.SetTrigger("Slide");
    // The change frees what the pass was walking: the other taker of the same event, and the
    // later event, are not heard (AddressSanitizer reports the walk otherwise).
    engine.Step(0.15f);
    EXPECT_EQ(journal, (Journal{"returner.Return"}));
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetTrigger("Slide");  // the new controller plays and resolves as usual
    engine.Step(0.25f);
    EXPECT_EQ(journal,
              (Journal{"returner.Return", "returner.Return", "listener.Return", "listener.Spark"}));
}

// ---- clips started by other animators' events ----

// Takes "Kick" and starts the target's "Go".
class Kicker : public Component {
public:
    explicit Kicker(Animator& target) : target_(target) {}
    // Runs inside the kicker's own event, so the target's clip is replaced while the engine is
    // still advancing animators.
    void Kick() { target_.SetTrigger("Go"); }
    std::span<const NamedOperation> NamedOperations() const override {
        static constexpr NamedOperation kOperations[] = {NamedOperation::Of<&Kicker::Kick>("Kick")};
        return kOperations;
    }

private:
    Animator& target_;
};

TEST(Animator, AClipStartedDuringTheAnimatorStageFirstAdvancesNextFrameWhateverTheOrder) {
    // A busy target's place follows from which clip was started first, before or after the
    // kicker's.
    enum class Target { Idle, BusyAheadOfTheKicker, BusyBehindTheKicker };
    const struct {
        const char* name;
        Target target;
    } cases[] = {
        {"idle target", Target::Idle},
        {"busy target ahead of the kicker", Target::BusyAheadOfTheKicker},
        {"busy target behind the kicker", Target::BusyBehindTheKicker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Journal journal;
        auto targetController = std::make_shared<AnimatorController>();
        // An event at time 0 is due on the very first advance, so it would give away a target
        // advanced in the frame it was kicked. Over 1.0 seconds, x also equals the clip time.
        targetController->SetTriggerClip("Go", ClipWithEvents(1.0f, {{0.0f, "Spark"}}));
        auto hold = std::make_shared<AnimationClip>();  // keeps the target busy, moving nothing
        hold->duration = 10.0f;
        targetController->SetTriggerClip("Long", hold);
        auto kickerController = std::make_shared<AnimatorController>();
        // Due within the first step of 0.1, so the kick happens in the first frame.
        kickerController->SetTriggerClip("Kick", ClipWithEvents(1.0f, {{0.05f, "Kick"}}));
        SceneObject& targetObject = engine.CreateObject("target");
        Animator& target = targetObject.AddComponent<Animator>(targetController);
        targetObject.AddComponent<Listener>(journal);
        SceneObject& kickerObject = engine.CreateObject("kicker");
        Animator& kicker = kickerObject.AddComponent<Animator>(kickerController);
        kickerObject.AddComponent<Kicker>(target);
        if (c.target == Target::BusyAheadOfTheKicker) target.SetTrigger("Long");
        kicker.SetTrigger("Kick");
        // Started after the kicker's clip, so the target's turn comes after the kick in the same
        // frame. This is the order in which the new clip could wrongly gain 0.1 at once.
        if (c.target == Target::BusyBehindTheKicker) target.SetTrigger("Long");

        engine.Step(0.1f);
        // Shows that the kick did arrive, so the zero clip time below means waiting and not a
        // missed trigger.
        EXPECT_EQ(target.LastTrigger(), Animator::StringToHash("Go"));
        // Compared exactly: a clip that has not been advanced holds 0 itself, with no rounding.
        EXPECT_EQ(target.ClipTime(), 0.0f);
        EXPECT_NEAR(targetObject.GetTransform().Position().x, 0.0f, 1e-5);
        EXPECT_TRUE(journal.empty());  // its time-0 event waits for its first advance
        engine.Step(0.1f);
        EXPECT_NEAR(target.ClipTime(), 0.1f, 1e-5);
        EXPECT_NEAR(targetObject.GetTransform().Position().x, 0.1f, 1e-5);
        EXPECT_EQ(journal, (Journal{"listener.Spark"}));
    }
}

}  // namespace
}  // namespace Kelvane
