/*
 * Tests the event that calls a list of delegates in subscription order. A raise works on the list
 * as it was when the raise began, so handlers may add or remove subscriptions without disturbing
 * the calls still to come, and the next raise sees the result. Removal goes by delegate equality
 * and takes the last equal entry. The listeners write to a shared vector of strings, which makes
 * both the order and the value passed visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/multicast_event.h"

namespace Kelvane {
namespace {

// Delegates bind to the address of a listener, so it must neither move nor die while it is
// subscribed. The event pointer is needed only by OnValueOnce.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    MulticastEvent<int>* event = nullptr;

    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    // Unsubscribes from within its own call, using a freshly bound delegate that equals the
    // subscribed one because object and member function match.
    void OnValueOnce(int v) {
        calls->push_back(name + " once:" + std::to_string(v));
        *event -= Delegate<void(int)>::Bind<&Listener::OnValueOnce>(this);
    }
    using Handler = Delegate<void(int)>;
    Handler Value() { return Handler::Bind<&Listener::OnValue>(this); }
    Handler Once() { return Handler::Bind<&Listener::OnValueOnce>(this); }
};

TEST(MulticastEvent, CallsInSubscriptionOrderAndIgnoresUnknownRemovals) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    event.Invoke(1);  // no handlers: nothing happens
    Listener a{&calls, "a"}, b{&calls, "b"};
    event += a.Value();
    event += b.Value();
    // Same member function but another object, so it equals none of the subscriptions and the list
    // stays as it is.
    event -= Listener{&calls, "c"}.Value();  // never subscribed
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));

    // Identity is the object and member function: a fresh delegate removes the subscription.
    event -= a.Value();
    // The second removal finds nothing left of a and must not take b instead.
    event -= a.Value();
    event.Invoke(3);
    EXPECT_EQ(calls.back(), "b:3");
    EXPECT_EQ(event.Count(), 1u);
    event -= b.Value();
    EXPECT_TRUE(event.Empty());
}

TEST(MulticastEvent, HandlersMayRemoveThemselvesOrOthersWhileItRuns) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    Listener a{&calls, "a", &event}, b{&calls, "b", &event};
    event += a.Once();
    event += b.Value();
    // Removing b from inside the event: the running invocation still calls it.
    auto killer = Delegate<void(int)>::From([&](int) { event -= b.Value(); });
    event += killer;
    event += b.Value();
    // The raise walks a, b, killer, b. The killer removes the last b, yet that b is still called,
    // which gives two "b:1" entries. Afterwards the list is b, killer.
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a once:1", "b:1", "b:1"}));
    calls.clear();
    event.Invoke(2);  // a removed itself and the killer the last b; now it takes the other
    // Now b runs first and the killer then removes it, so one call is recorded and one handler
    // remains.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2"}));
    EXPECT_EQ(event.Count(), 1u);  // only the killer is left
}

TEST(MulticastEvent, LambdaDelegatesEqualOnlyTheirCopiesAndRemovalTakesTheLastEqual) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    auto first = Delegate<void(int)>::From([&](int v) { calls.push_back("first" + std::to_string(v)); });
    auto same = Delegate<void(int)>::From([&](int v) { calls.push_back("first" + std::to_string(v)); });
    // The bodies are identical, but each From call makes an identity of its own.
    EXPECT_FALSE(first == same);
    Listener a{&calls, "a"};
    event += a.Value();
    event += first;
    event += a.Value();
    // From a, first, a this leaves a, first. Taking the earlier entry would leave first, a, and
    // the order checked below would be reversed.
    event -= a.Value();  // takes the last subscription of a
    event -= same;        // not subscribed
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "first7"}));
}

TEST(MulticastEvent, AHandlerAddedWhileItRunsIsFirstCalledByTheNextRaise) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    Listener late{&calls, "late"};
    bool added = false;
    event += Delegate<void(int)>::From([&](int v) {
        calls.push_back("adder:" + std::to_string(v));
        // The flag limits this to one subscription; without it each raise would append another
        // late handler.
        if (!added) event += late.Value();
        added = true;
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder:1"}));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder:1", "adder:2", "late:2"}));
    EXPECT_TRUE(event.Contains(late.Value()));
    event.Clear();
    EXPECT_TRUE(event.Empty());
    event.Invoke(3);
    // Still the three calls from before Clear: two from the adder and one from late.
    EXPECT_EQ(calls.size(), 3u);
}

// Changes reuse the list they replaced once no raise holds it: a raise that is still running must
// keep its own list however often handlers change under it, and later raises see every change.
struct Churner {
    std::vector<std::string>* calls;
    MulticastEvent<int>* event;
    Listener* a;
    Listener* b;
    void OnValue(int v) {
        calls->push_back("churn:" + std::to_string(v));
        // Only a raise with the value 0 changes the list; later raises just record it.
        if (v != 0) return;
        // Starting from churn, a, c, the first pass leaves churn, c, a, because a is taken out and
        // appended again. The next two passes end in the same order, and the b added after the
        // loop makes it churn, c, a, b.
        for (int i = 0; i < 3; ++i) {
            *event -= a->Value();
            *event += b->Value();
            *event -= b->Value();
            *event += a->Value();
        }
        *event += b->Value();
    }
};

TEST(MulticastEvent, ARunningRaiseKeepsItsListWhileChangesReuseReplacedOnes) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    Churner churn{&calls, &event, &a, &b};
    event += Delegate<void(int)>::Bind<&Churner::OnValue>(&churn);
    event += a.Value();
    event += c.Value();
    event.Invoke(0);
    // The running raise still calls a before c and does not call b, despite the thirteen changes
    // made under it.
    EXPECT_EQ(calls, (std::vector<std::string>{"churn:0", "a:0", "c:0"}));
    calls.clear();
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"churn:1", "c:1", "a:1", "b:1"}));
    // Quiet changes, each refilling the list the one before replaced.
    for (int i = 0; i < 10; ++i) {
        // Removing and appending c moves it behind b in the first round; the other nine rounds
        // leave churn, a, b, c unchanged.
        event -= c.Value();
        event += c.Value();
    }
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"churn:2", "a:2", "b:2", "c:2"}));
}

TEST(MulticastEvent, RemovalKeepsTheOrderOfTheOthers) {
    std::vector<std::string> calls;
    MulticastEvent<int> event;
    std::vector<Listener> listeners;
    for (const char* name : {"a", "b", "c", "d", "e"}) listeners.push_back(Listener{&calls, name});
    // Subscribing waits until the vector is full, because a push_back that reallocates would move
    // the listeners away from the addresses their delegates hold.
    for (Listener& l : listeners) event += l.Value();
    const struct {
        // An index into the listeners vector, which keeps its size, and not a position in the
        // shrinking event. Index 4 is therefore still e after c and a have gone.
        size_t removed;
        std::vector<std::string> left;
    } steps[] = {
        {2, {"a:0", "b:0", "d:0", "e:0"}},
        {0, {"b:1", "d:1", "e:1"}},
        {4, {"b:2", "d:2"}},
        {1, {"d:3"}},
    };
    // Passed as the value of each raise, which is the number after the colon in the expected
    // strings.
    int raise = 0;
    for (const auto& step : steps) {
        event -= listeners[step.removed].Value();
        calls.clear();
        event.Invoke(raise++);
        EXPECT_EQ(calls, step.left);
        EXPECT_EQ(event.Count(), step.left.size());
    }
}

struct Board {
    // One event for the whole program, so a subscription left behind would outlive the test and
    // point to a dead cell.
    static inline StaticEvent<> OnFinal;
};

struct Cell {
    int played = 0;
    // Removes itself during the raise, so the remaining cells must still be reached and a second
    // raise finds an empty list.
    void Play() {
        ++played;
        Board::OnFinal -= Delegate<void()>::Bind<&Cell::Play>(this);
    }
};

TEST(StaticEvent, EachSubscriberPlaysOnceAndASecondRaiseDoesNothing) {
    // Sized once and not grown afterwards, which keeps the cell addresses bound below valid.
    std::vector<Cell> cells(5);
    for (Cell& c : cells) Board::OnFinal += Delegate<void()>::Bind<&Cell::Play>(&c);
    Board::OnFinal.Invoke();
    Board::OnFinal.Invoke();
    for (const Cell& c : cells) EXPECT_EQ(c.played, 1);
    EXPECT_TRUE(Board::OnFinal.Empty());
}

}  // namespace
}  // namespace Kelvane
