/*
 * Switches a parent off while one of its children rearranges the tree from OnDisable, and checks
 * which lifecycle calls the children get and in what order. Tree puts probes named a, b, c and so
 * on under an active pool, with a second active root, shelf, to move them to. The probes write to
 * one shared journal. A test then adds an OnDisableAction to one piece, after its probe, and
 * compares the journal once the switch is done.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

using Testing::Journal;
using Testing::LifecycleProbe;

// Runs `action` from its OnDisable, once: a piece that rearranges the tree as it goes away.
class OnDisableAction : public Component {
public:
    explicit OnDisableAction(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void OnDisable() override {
        if (auto action = std::move(action_)) action();
        // A moved-from std::function is in an unspecified state, so this reset is what makes later
        // OnDisable calls do nothing.
        action_ = nullptr;
    }

private:
    std::function<void()> action_;
};

struct Tree {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& shelf = engine.CreateObject("shelf");  // an active root beside the pool
    SceneObject& pool = engine.CreateObject("pool");
    std::vector<SceneObject*> pieces;

    explicit Tree(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& piece = engine.CreateObject(std::string(1, char('a' + i)), &pool);
            piece.AddComponent<LifecycleProbe>(journal, piece.Name());
            pieces.push_back(&piece);
        }
        // Drops what the probes wrote while the tree was built, so expected journals begin with
        // the switch under test.
        journal.clear();
    }
    // 'c' gives index 2. The letter is not checked against the count the tree was built with.
    SceneObject& Piece(char name) { return *pieces[size_t(name - 'a')]; }
};

TEST(Activation, AChildMovedOutDuringTheWalkKeepsTheStateOfItsNewParent) {
    Tree tree(3);
    // b is still on when it moves to the active shelf, so its state never changes and it writes
    // nothing.
    tree.Piece('a').AddComponent<OnDisableAction>([&] { tree.Piece('b').SetParent(&tree.shelf); });
    tree.pool.SetActive(false);
    EXPECT_TRUE(tree.Piece('b').ActiveInHierarchy());
    EXPECT_FALSE(tree.Piece('c').ActiveInHierarchy());
    EXPECT_EQ(tree.journal, (Journal{"a.OnDisable", "c.OnDisable"}));
}

TEST(Activation, EveryChildLeftInTheTreeIsReachedWhateverMovesDuringTheWalk) {
    const struct {
        const char* name;
        char actor;
        std::function<void(Tree&)> rearrange;
        Journal disabled;
    } cases[] = {
        {"two earlier siblings moved out",
         'c',
         [](Tree& t) {
             // a and b are already off, so the active shelf turns them on again. Their leaving
             // shifts d and e from indexes 3 and 4 to 1 and 2; a walk that simply went on at index
             // 3 would miss both.
             t.Piece('a').SetParent(&t.shelf);
             t.Piece('b').SetParent(&t.shelf);
         },
         {"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnEnable", "b.OnEnable", "d.OnDisable", "e.OnDisable"}},
        {"itself and the next sibling moved out",
         'b',
         [](Tree& t) {
             // b has been switched off and comes back on; c was not reached yet and stays silent.
             // The children left are a, d, e, so going on at index 2 would skip d.
             t.Piece('b').SetParent(&t.shelf);
             t.Piece('c').SetParent(&t.shelf);
         },
         {"a.OnDisable", "b.OnDisable", "b.OnEnable", "d.OnDisable", "e.OnDisable"}},
        {"a later sibling taken out and put back",
         'b',
         [](Tree& t) {
             // The move out changes nothing, as e is still on. The move back under the inactive
             // pool disables it at once, ahead of c and d, and the walk must not disable it again.
             t.Piece('e').SetParent(&t.shelf);
             t.Piece('e').SetParent(&t.pool);
         },
         {"a.OnDisable", "b.OnDisable", "e.OnDisable", "c.OnDisable", "d.OnDisable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree(5);
        tree.Piece(c.actor).AddComponent<OnDisableAction>([&] { c.rearrange(tree); });
        tree.pool.SetActive(false);
        EXPECT_EQ(tree.journal, c.disabled);
        // Wherever a piece ended up, its state must follow its parent: on under shelf, off under
        // pool.
        for (SceneObject* piece : tree.pieces)
            EXPECT_EQ(piece->ActiveInHierarchy(), piece->Parent() == &tree.shelf) << piece->Name();
    }
}

TEST(Activation, AChildThatSwitchesItsParentBackOnEndsTheStaleWalk) {
    Tree tree(3);
    // The inner call turns a back on while b and c have not been reached. If the outer walk then
    // continued, it would switch them off under an active pool.
    tree.Piece('a').AddComponent<OnDisableAction>([&] { tree.pool.SetActive(true); });
    tree.pool.SetActive(false);
    EXPECT_TRUE(tree.pool.ActiveSelf());
    for (SceneObject* piece : tree.pieces) EXPECT_TRUE(piece->ActiveInHierarchy()) << piece->Name();
    EXPECT_EQ(tree.journal, (Journal{"a.OnDisable", "a.OnEnable"}));
}

TEST(Activation, AChildAddedDuringTheWalkTakesTheParentsNewState) {
    Tree tree(2);
    SceneObject* added = nullptr;
    tree.Piece('a').AddComponent<OnDisableAction>([&] {
        added = &tree.engine.CreateObject("late", &tree.pool);
        added->AddComponent<LifecycleProbe>(tree.journal, "late");
    });
    tree.pool.SetActive(false);
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->ActiveInHierarchy());
    EXPECT_EQ(tree.journal, (Journal{"a.OnDisable", "b.OnDisable"}));  // never awake, so never disabled
    // a and b get only OnEnable, as they have been awake before; late gets its first Awake now,
    // then OnEnable.
    tree.pool.SetActive(true);
    EXPECT_EQ(tree.journal,
              (Journal{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable", "late.Awake", "late.OnEnable"}));
}

}  // namespace
}  // namespace Kelvane
