/*
 * Checks the exchange between PageController and its pages, using small pages that differ in when
 * they report. The controller starts a page's show or hide animation, and the page answers through
 * the static OnPageOpened and OnPageClosed; the closed report ends a hide, switches drawing off
 * and runs the waiting callbacks. Pages write to a shared Journal so that the order of calls can
 * be compared, while Canvas and PointerReceiver tell whether a page is drawn and takes input.
 * PageScene runs Init and then InitPages before a test shows anything.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/page_controller.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

using Journal = std::vector<std::string>;

// A page whose hide animation takes time: it reports closed only when Finish is called.
class SlowPage : public UIPage {
public:
    SlowPage(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // These count animations started, not requests made, so a repeated request that the controller
    // absorbs leaves them unchanged.
    int shows = 0, hides = 0;
    bool throwOnHide = false;
    void Initialise() override { journal_.push_back(name_ + ".Initialise"); }
    void PlayShowAnimation() override {
        ++shows;
        journal_.push_back(name_ + ".Show");
        // Reports from inside the animation call, before the controller's own show code has
        // returned. The controller has to cope with a report that arrives this early.
        PageController::OnPageOpened(this);
    }
    void PlayHideAnimation() override {
        ++hides;
        journal_.push_back(name_ + ".Hide");
        // Thrown after the count and the journal entry, so a failed hide still counts as started,
        // and no closed report has been made.
        if (throwOnHide) throw std::runtime_error("hide animation failed");
    }
    // Can be called with no hide under way, which is how tests make a stray report.
    void Finish() { PageController::OnPageClosed(this); }

private:
    Journal& journal_;
    std::string name_;
};

// A page that closes at once, the way the game page does.
class QuickPage : public UIPage {
public:
    // Overrides neither animation, so it relies on the base class's versions, which report at
    // once.
    explicit QuickPage(Journal& journal) : journal_(journal) {}
    void Initialise() override { journal_.push_back("quick.Initialise"); }

private:
    Journal& journal_;
};

// A page that keeps its own displayed flag, as the game's main menu and completion page do:
// its show does nothing when it already counts as displayed, its hide nothing when not.
class SelfFlaggedPage : public UIPage {
public:
    explicit SelfFlaggedPage(Journal& journal) : journal_(journal) {}
    void PlayShowAnimation() override {
        // This is the flag that IsPageDisplayed reflects. If the controller set it before calling
        // the animation, the page would return here and never report that it opened.
        if (isPageDisplayed) return;
        isPageDisplayed = true;
        journal_.push_back("flagged.Show");
        PageController::OnPageOpened(this);
    }
    void PlayHideAnimation() override {
        if (!isPageDisplayed) return;
        // Cleared before the report, so the controller hears of the close from a page that no
        // longer counts as displayed and must still take it as the end of the hide.
        isPageDisplayed = false;
        journal_.push_back("flagged.Hide");
        PageController::OnPageClosed(this);
    }

private:
    Journal& journal_;
};

// A complete UI with one page of each kind. Members are built from top to bottom: the journal
// comes first because the pages hold references to it, and the engine and root must exist before
// AddPage runs in the later initialisers.
struct PageScene {
    Journal journal;
    Engine engine;
    SceneObject& uiRoot = engine.CreateObject("UI");
    PageController& controller = uiRoot.AddComponent<PageController>();
    SlowPage& slow = AddPage<SlowPage>("slow", journal, "slow");
    QuickPage& quick = AddPage<QuickPage>("quick", journal);
    SelfFlaggedPage& flagged = AddPage<SelfFlaggedPage>("flagged", journal);

    template <class T, class... Args>
    T& AddPage(const char* name, Args&&... args) {
        SceneObject& object = engine.CreateObject(name, &uiRoot);
        // Drawn and Input read these two components without a null check, so they work only for
        // pages that have both, as those made here do.
        object.AddComponent<Canvas>();
        object.AddComponent<PointerReceiver>();
        return object.AddComponent<T>(std::forward<Args>(args)...);
    }
    static bool Drawn(const UIPage& page) { return page.GetSceneObject().GetComponent<Canvas>()->Enabled(); }
    static bool Input(const UIPage& page) { return page.GetSceneObject().GetComponent<PointerReceiver>()->Enabled(); }

    PageScene() {
        controller.Init();
        controller.InitPages();
        // Drops the entries written by Initialise, so a test's journal starts with its own first
        // action.
        journal.clear();
    }
};

class PageControllerTest : public ::testing::Test, public PageScene {};

TEST(PageControllerInitTest, InitSwitchesThePagesOffAndInitPagesRunsEachInitialiseOnceInOrder) {
    Journal journal;
    Engine engine;
    SceneObject& root = engine.CreateObject("UI");
    auto& controller = root.AddComponent<PageController>();
    SceneObject& a = engine.CreateObject("a", &root);
    auto& canvas = a.AddComponent<Canvas>();
    a.AddComponent<SlowPage>(journal, "a");
    // This page has neither a Canvas nor a PointerReceiver, so Init and InitPages must also accept
    // a page with nothing to switch off.
    engine.CreateObject("b", &root).AddComponent<SlowPage>(journal, "b");
    controller.OnPagesInitialising += Delegate<void()>::From([&] { journal.push_back("services"); });

    controller.Init();
    EXPECT_EQ(PageController::Find(engine), &controller);
    EXPECT_FALSE(canvas.Enabled());
    // Init alone initialises no page; that waits for InitPages, which raises OnPagesInitialising
    // first so that handlers can prepare what the pages need.
    EXPECT_TRUE(journal.empty());
    controller.InitPages();
    controller.InitPages();
    EXPECT_EQ(journal, (Journal{"services", "a.Initialise", "b.Initialise"}));
}

TEST_F(PageControllerTest, ShowCallsTheShowAnimationThenSwitchesThePageOn) {
    std::vector<UIPage*> opened;
    controller.OnPageOpenedEvent += Delegate<void(UIPage&)>::From([&](UIPage& p) { opened.push_back(&p); });
    PageController::ShowPage<SlowPage>(engine);
    PageController::ShowPage<SlowPage>(engine);  // already displayed: nothing
    EXPECT_EQ(slow.shows, 1);
    EXPECT_TRUE(slow.IsPageDisplayed());
    EXPECT_TRUE(Drawn(slow));
    EXPECT_TRUE(Input(slow));
    EXPECT_EQ(opened, (std::vector<UIPage*>{&slow}));
}

TEST_F(PageControllerTest, HideSwitchesInputOffAtOnceAndDrawingOffAtTheClosedReport) {
    std::vector<UIPage*> closed;
    controller.OnPageClosedEvent += Delegate<void(UIPage&)>::From([&](UIPage& p) { closed.push_back(&p); });
    PageController::ShowPage<SlowPage>(engine);
    int done = 0;
    PageController::HidePage<SlowPage>(engine, [&] { ++done; });
    // Input stops at the start of the hide, so the player cannot press a page on its way out,
    // while drawing goes on for the animation. The page counts as displayed until it reports
    // closed.
    EXPECT_FALSE(Input(slow));
    EXPECT_TRUE(Drawn(slow));
    EXPECT_TRUE(slow.IsPageDisplayed());
    EXPECT_EQ(done, 0);
    slow.Finish();
    EXPECT_FALSE(Drawn(slow));
    EXPECT_FALSE(slow.IsPageDisplayed());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(closed, (std::vector<UIPage*>{&slow}));
    slow.Finish();  // a stray report runs nothing again
    EXPECT_EQ(done, 1);
}

TEST_F(PageControllerTest, EveryHideCallbackRunsExactlyOnce) {
    struct Case {
        const char* what;
        std::function<void(PageScene&, std::vector<int>&)> run;
        // Each case starts with the page shown and nothing in the list.
        std::vector<int> expected;  // callbacks in the order they ran
        int hideAnimations;
        bool displayedAtEnd;
    };
    const std::vector<Case> cases = {
        {"hide once",
         [](PageScene& t, std::vector<int>& ran) {
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(1); });
             t.slow.Finish();
         },
         {1}, 1, false},
        {"hide twice while hiding: one animation, both callbacks",
         [](PageScene& t, std::vector<int>& ran) {
             // The second request joins the hide already running, so no new animation starts and
             // both callbacks wait for the first Finish. The second Finish finds none left.
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(1); });
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(2); });
             t.slow.Finish();
             t.slow.Finish();
         },
         {1, 2}, 1, false},
        {"shown again mid-hide: the hide ends, then the page shows again",
         [](PageScene& t, std::vector<int>& ran) {
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(1); });
             // A show during a hide does not cut it short. It is remembered, and once Finish has
             // ended the hide and run callback 1 the page is shown again, so it ends displayed
             // after one hide animation.
             PageController::ShowPage<SlowPage>(t.engine);
             t.slow.Finish();
         },
         {1}, 1, true},
        {"shown again mid-hide, then hidden again: the later hide wins",
         [](PageScene& t, std::vector<int>& ran) {
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(1); });
             PageController::ShowPage<SlowPage>(t.engine);
             // Cancels the remembered show and joins the hide still running, so one Finish runs
             // callbacks 1 and 2 and the page stays hidden.
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(2); });
             t.slow.Finish();
         },
         {1, 2}, 1, false},
        {"hidden after a complete hide: nothing to wait for",
         [](PageScene& t, std::vector<int>& ran) {
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(1); });
             t.slow.Finish();
             // The page is already hidden, so no animation starts and no report will come. The
             // callback has to run straight away or it never would.
             PageController::HidePage<SlowPage>(t.engine, [&] { ran.push_back(2); });
         },
         {1, 2}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so counts and pending hides cannot leak from one into the
        // next.
        PageScene t;
        PageController::ShowPage<SlowPage>(t.engine);
        std::vector<int> ran;
        c.run(t, ran);
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(t.slow.hides, c.hideAnimations);
        EXPECT_EQ(t.slow.IsPageDisplayed(), c.displayedAtEnd);
        EXPECT_EQ(Drawn(t.slow), c.displayedAtEnd);
        EXPECT_EQ(Input(t.slow), c.displayedAtEnd);
    }
}

TEST_F(PageControllerTest, APageThatClosesAtOnceRunsItsCallbackBeforeHideReturns) {
    PageController::ShowPage<QuickPage>(engine);
    bool done = false;
    PageController::HidePage<QuickPage>(engine, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(quick.IsPageDisplayed());
    // The close report arrives while Hide is still running, so this checks that Hide does not go
    // on to mark the page as hiding after it has closed.
    EXPECT_FALSE(controller.IsHiding(quick));
}

// The page's state as a handler of the controller's events sees it.
struct SeenState {
    bool displayed = false, drawn = false, input = false;
    friend bool operator==(const SeenState&, const SeenState&) = default;
    // GoogleTest finds this by argument lookup and prints the state in words when a comparison
    // fails.
    friend void PrintTo(const SeenState& s, std::ostream* os) {
        *os << (s.displayed ? "displayed" : "not displayed") << (s.drawn ? ", drawn" : ", not drawn")
            << (s.input ? ", input on" : ", input off");
    }
};

SeenState StateOf(const UIPage& page) {
    return {page.IsPageDisplayed(), PageScene::Drawn(page), PageScene::Input(page)};
}

TEST_F(PageControllerTest, AnOpenedHandlerSeesThePageShownAndMayHideIt) {
    struct Case {
        const char* what;
        UIPage* (*page)(PageScene&);
        // Sends the closed report for a page that waits for it; empty for the pages that report by
        // themselves.
        void (*finishHide)(PageScene&);
    };
    const Case cases[] = {
        {"a page that reports at once", [](PageScene& t) -> UIPage* { return &t.quick; }, [](PageScene&) {}},
        {"a page whose hide takes time", [](PageScene& t) -> UIPage* { return &t.slow; },
         [](PageScene& t) { t.slow.Finish(); }},
        {"a page that keeps its own flag", [](PageScene& t) -> UIPage* { return &t.flagged; }, [](PageScene&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageScene t;
        UIPage& page = *c.page(t);
        std::vector<SeenState> seen;
        bool hidden = false;
        t.controller.OnPageOpenedEvent += Delegate<void(UIPage&)>::From([&](UIPage& opened) {
            seen.push_back(StateOf(opened));
            // Asks for a hide while Show is still on the stack. The rest of Show must not switch
            // the page back on afterwards, which the final state check would reveal.
            t.controller.Hide(opened, [&] { hidden = true; });
        });
        t.controller.Show(page);
        // One entry with everything on: the event reaches handlers after the page has been
        // switched on, even though these pages report from inside their show animation.
        EXPECT_EQ(seen, (std::vector<SeenState>{{true, true, true}}));
        c.finishHide(t);
        EXPECT_TRUE(hidden);
        EXPECT_EQ(StateOf(page), (SeenState{false, false, false}));
        EXPECT_FALSE(t.controller.IsHiding(page));
    }
}

TEST_F(PageControllerTest, AClosedHandlerSeesThePageHiddenAndMayShowItAgain) {
    PageController::ShowPage<QuickPage>(engine);
    std::vector<SeenState> seen;
    int shownAgain = 0;
    controller.OnPageClosedEvent += Delegate<void(UIPage&)>::From([&](UIPage& closed) {
        seen.push_back(StateOf(closed));
        // Shows the page again on the first close only. The final state must be fully on, so the
        // end of the hide must not undo a show made by its own handler.
        if (shownAgain++ == 0) controller.Show(closed);
    });
    PageController::HidePage<QuickPage>(engine);
    EXPECT_EQ(seen, (std::vector<SeenState>{{false, false, false}}));
    EXPECT_EQ(StateOf(quick), (SeenState{true, true, true}));
}

TEST_F(PageControllerTest, APageThatKeepsItsOwnFlagShowsAndHidesThroughTheController) {
    std::vector<std::string> events;
    controller.OnPageOpenedEvent += Delegate<void(UIPage&)>::From([&](UIPage&) { events.push_back("opened"); });
    controller.OnPageClosedEvent += Delegate<void(UIPage&)>::From([&](UIPage&) { events.push_back("closed"); });
    // The second round proves that the first left the page's own flag cleared; a flag still set
    // would make the page skip its show and the journal would lack an entry.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        journal.clear();
        events.clear();
        bool hidden = false;
        PageController::ShowPage<SelfFlaggedPage>(engine);
        EXPECT_EQ(StateOf(flagged), (SeenState{true, true, true}));
        PageController::HidePage<SelfFlaggedPage>(engine, [&] { hidden = true; });
        EXPECT_TRUE(hidden);
        EXPECT_EQ(StateOf(flagged), (SeenState{false, false, false}));
        EXPECT_EQ(journal, (Journal{"flagged.Show", "flagged.Hide"}));
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    }
}

TEST_F(PageControllerTest, PagesAreFoundByTheirClass) {
    EXPECT_EQ(PageController::GetPage<SlowPage>(engine), &slow);
    EXPECT_EQ(PageController::GetPage<QuickPage>(engine), &quick);
    // A search by base class matches derived pages too, and the slow page was the first one added.
    EXPECT_EQ(PageController::GetPage<UIPage>(engine), &slow);  // the first page of the class

    class Missing : public UIPage {};
    LogCapture log;
    EXPECT_EQ(PageController::GetPage<Missing>(engine), nullptr);
    PageController::ShowPage<Missing>(engine);  // logged, nothing else
    // One error from GetPage and one from ShowPage, which must not go on to use the page it did
    // not find.
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace Kelvane

namespace Kelvane {
namespace {

// A show or hide that throws must not leave the controller holding the page's later reports.
TEST_F(PageControllerTest, AThrowingHideLeavesLaterReportsToBeDelivered) {
    PageController::ShowPage<SlowPage>(engine);
    int closed = 0;
    controller.OnPageClosedEvent += Delegate<void(UIPage&)>::From([&](UIPage&) { ++closed; });
    slow.throwOnHide = true;
    // The exception passes through the controller to the caller. On the way out the controller
    // must stop holding back this page's reports, or the Finish below would never reach the closed
    // event.
    EXPECT_THROW(PageController::HidePage<SlowPage>(engine), std::runtime_error);
    slow.Finish();  // the close report arrives later, as from the end of a tween
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Kelvane
