#include "platform/framework/ui/page_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"

namespace Kelvane {

PageController::~PageController() { Unregister(); }

void PageController::OnDestroy() { Unregister(); }

// A controller on an object that never became active is destroyed without an OnDestroy, so its
// destructor lets go too. The engine's services outlive every scene object.
void PageController::Unregister() {
    if (SceneInstances* instances = GetEngine().FindService<SceneInstances>()) instances->Unregister(*this);
}

PageController& PageController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<PageController>("PageController");
}

PageController* PageController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<PageController>(); }

void PageController::LogMissing(const char* what, const char* typeName) {
    Debug::LogError(std::string("[PageController]: ") + what + " " + typeName);
}

void PageController::Init() {
    SceneInstances::Of(GetEngine()).Register(*this);
    if (initialised_) return;
    for (UIPage* page : GetSceneObject().GetComponentsInChildren<UIPage>(true))
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    std::erase(pages, nullptr);
    for (UIPage* page : pages) {
        page->ResolveSurfaces();
        page->isPageDisplayed = false;
        page->SetDrawing(false);
        page->SetInput(false);
    }
    initialised_ = true;
}

void PageController::InitPages() {
    if (!initialised_) Init();
    if (pagesInitialised_) return;
    // Marked first, so a handler or page that calls InitPages again does not start a second round.
    pagesInitialised_ = true;
    OnPagesInitialising.Invoke();
    // A page's Initialise may look up others; they are all known by now.
    const std::vector<UIPage*> order = pages;
    for (UIPage* page : order) page->Initialise();
}

PageController::PendingHide* PageController::FindHide(const UIPage& page) {
    // The pointer returned points into hiding_, so it is valid only until that vector changes.
    auto it = std::find_if(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
    return it == hiding_.end() ? nullptr : &*it;
}

bool PageController::IsHiding(const UIPage& page) const {
    return std::any_of(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
}

std::vector<PageController::Report> PageController::CallAnimation(UIPage& page, void (UIPage::*animation)()) {
    calls_.push_back({&page, {}});
    // Calls nest (a page's animation may show or hide another), and each returns, or throws,
    // before the one around it: this call's entry is the last, and it goes either way, so later
    // reports of the page are never held by a call that is over.
    struct PopOnExit {
        std::vector<AnimationCall>& calls;
        ~PopOnExit() { calls.pop_back(); }
    } pop{calls_};
    (page.*animation)();
    // The reports are moved out before pop removes the entry. The entry is looked up again because
    // nested calls may have reallocated calls_.
    return std::move(calls_.back().held);
}

void PageController::DeliverHeld(UIPage& page, const std::vector<Report>& held) {
    for (Report report : held) {
        if (report == Report::Opened) DeliverOpened(page);
        else DeliverClosed(page);
    }
}

bool PageController::Hold(const UIPage& page, Report report) {
    // Searches from the innermost call outwards and matches by page, so a report about another
    // page is not held by this page's animation.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->page != &page) continue;
        it->held.push_back(report);
        return true;
    }
    return false;
}

void PageController::Show(UIPage& page) {
    if (PendingHide* hide = FindHide(page)) {
        hide->showAfter = true;
        return;
    }
    if (page.IsPageDisplayed()) return;
    // Called, then marked: a page that keeps its own flag tests and sets it in its show.
    const std::vector<Report> held = CallAnimation(page, &UIPage::PlayShowAnimation);
    // If the page reported opened inside its animation, the order is animation, mark, switches,
    // then the event.
    page.isPageDisplayed = true;
    page.SetDrawing(true);
    page.SetInput(true);
    DeliverHeld(page, held);
}

void PageController::Hide(UIPage& page, Callback onHidden) {
    if (PendingHide* hide = FindHide(page)) {
        if (onHidden) hide->callbacks.push_back(std::move(onHidden));
        hide->showAfter = false;  // the later request wins
        return;
    }
    if (!page.IsPageDisplayed()) {
        if (onHidden) onHidden();
        return;
    }
    PendingHide hide{&page, {}, false};
    if (onHidden) hide.callbacks.push_back(std::move(onHidden));
    // Registered before the animation starts, so a closed report finds its callbacks and a second
    // Hide joins this one.
    hiding_.push_back(std::move(hide));
    page.SetInput(false);
    DeliverHeld(page, CallAnimation(page, &UIPage::PlayHideAnimation));
}

void PageController::ReportOpened(UIPage& page) {
    if (!Hold(page, Report::Opened)) DeliverOpened(page);
}

void PageController::ReportClosed(UIPage& page) {
    if (!Hold(page, Report::Closed)) DeliverClosed(page);
}

void PageController::DeliverOpened(UIPage& page) { OnPageOpenedEvent.Invoke(page); }

void PageController::DeliverClosed(UIPage& page) {
    page.SetDrawing(false);
    page.isPageDisplayed = false;
    // Stays empty when a page closes without a requested hide; then only the event is raised.
    PendingHide finished;
    if (auto it = std::find_if(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
        it != hiding_.end()) {
        finished = std::move(*it);
        // Removed before the callbacks run, so a callback that shows this page again gets a real
        // show, not one postponed behind a finished hide.
        hiding_.erase(it);
    }
    for (Callback& callback : finished.callbacks) callback();
    OnPageClosedEvent.Invoke(page);
    // Comes last; if a callback or handler has already shown the page, Show returns without
    // effect.
    if (finished.showAfter) Show(page);
}

void PageController::OnPageOpened(UIPage* page) {
    if (!page) return;
    if (PageController* controller = Find(page->GetEngine())) controller->ReportOpened(*page);
}

void PageController::OnPageClosed(UIPage* page) {
    if (!page) return;
    if (PageController* controller = Find(page->GetEngine())) controller->ReportClosed(*page);
}

}  // namespace Kelvane
