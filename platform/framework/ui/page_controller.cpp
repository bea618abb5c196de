#include "platform/framework/ui/page_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/scene_object.h"

namespace Kelvane {

PageController::~PageController() {
    if (instance == this) instance = nullptr;
}

void PageController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PageController::LogMissing(const char* what, const char* typeName) {
    Debug::LogError(std::string("[PageController]: ") + what + " " + typeName);
}

void PageController::Init() {
    instance = this;
    if (initialised_) return;
    for (UIPage* page : sceneObject().GetComponentsInChildren<UIPage>(true))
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
    pagesInitialised_ = true;
    OnPagesInitialising.Invoke();
    // A page's Initialise may look up others; they are all known by now.
    const std::vector<UIPage*> order = pages;
    for (UIPage* page : order) page->Initialise();
}

PageController::PendingHide* PageController::FindHide(const UIPage& page) {
    auto it = std::find_if(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
    return it == hiding_.end() ? nullptr : &*it;
}

bool PageController::IsHiding(const UIPage& page) const {
    return std::any_of(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
}

void PageController::Show(UIPage& page) {
    if (PendingHide* hide = FindHide(page)) {
        hide->showAfter = true;
        return;
    }
    if (page.IsPageDisplayed()) return;
    page.PlayShowAnimation();
    page.isPageDisplayed = true;
    page.SetDrawing(true);
    page.SetInput(true);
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
    hiding_.push_back(std::move(hide));
    page.SetInput(false);
    page.PlayHideAnimation();
}

void PageController::ReportOpened(UIPage& page) { OnPageOpenedEvent.Invoke(page); }

void PageController::ReportClosed(UIPage& page) {
    page.SetDrawing(false);
    page.isPageDisplayed = false;
    PendingHide finished;
    if (auto it = std::find_if(hiding_.begin(), hiding_.end(), [&](const PendingHide& h) { return h.page == &page; });
        it != hiding_.end()) {
        finished = std::move(*it);
        hiding_.erase(it);
    }
    for (Callback& callback : finished.callbacks) callback();
    OnPageClosedEvent.Invoke(page);
    if (finished.showAfter) Show(page);
}

void PageController::OnPageOpened(UIPage* page) {
    if (instance && page) instance->ReportOpened(*page);
}

void PageController::OnPageClosed(UIPage* page) {
    if (instance && page) instance->ReportClosed(*page);
}

}  // namespace Kelvane
