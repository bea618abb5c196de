#pragma once
// The page controller: shows and hides the game's pages and finds them by class. A scene has one,
// found through the engine that runs it once Init has made it the scene's controller:
//
//   PageController::ShowPage<UIMainMenu>(engine);
//   PageController::HidePage<UIStorePage>(engine, [&engine] { PageController::ShowPage<UIMainMenu>(engine); });
//   PageController::GetPage<UIGame>(engine)->ShowInGameButtons();
//   PageController::OnPageOpened(this);   // a page's report: its own engine's controller hears it
//
// The contract the pages rely on:
// - Show: a displayed page stays as it is; otherwise the controller calls the page's
//   PlayShowAnimation, then marks it displayed and switches its drawing and input on.
// - Hide (with an optional callback): for a displayed page the controller keeps the
//   callback, switches the page's input off and calls PlayHideAnimation. When the page
//   reports that it is closed, the controller switches its drawing off, marks it not
//   displayed and runs the callback, once.
// - Pages report that they are open or closed, passing themselves.
// The events OnPageOpenedEvent and OnPageClosedEvent are raised only once the controller's
// state agrees with them: a page may report from inside PlayShowAnimation or
// PlayHideAnimation (the base page does), before the controller has marked it displayed,
// so a report that arrives during such a call is held until the call returns and the page is
// marked. A handler therefore sees a shown page displayed (and may hide it), a closed one
// hidden (and may show it again).
// Beyond the contract, so that no request is lost or run twice:
// - a hide requested while the page is already hiding adds its callback to the running hide
//   (the page's hide animation is not restarted); each callback runs once, in request order;
// - a show requested while the page is hiding waits for the hide to end, then shows it;
// - a hide of a page that is not displayed has nothing to wait for: its callback runs at once.
//
// Init order: Init (makes this the scene's controller, collects the pages and switches them off),
// then InitPages (the services initialised with the pages, then each page's Initialise, once, in
// order).
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/multicast_event.h"
#include "platform/framework/ui/ui_page.h"

namespace Kelvane {

class PageController : public Component {
public:
    PageController() = default;
    ~PageController() override;

    // The scene's controller: the last one initialised on the engine and not destroyed since.
    // Of throws std::logic_error when there is none; Find returns nullptr.
    static PageController& Of(Engine& engine);
    static PageController* Find(Engine& engine);

    // Set in the scene; Init adds the pages found below the controller's object.
    std::vector<UIPage*> pages;

    // Raised by InitPages before the pages' Initialise: services that live with the pages
    // (the currency cloud) initialise here.
    MulticastEvent<> OnPagesInitialising;
    // The pages' reports.
    MulticastEvent<UIPage&> OnPageOpenedEvent;
    MulticastEvent<UIPage&> OnPageClosedEvent;

    void Init();
    void InitPages();
    bool IsInitialised() const { return initialised_; }
    bool ArePagesInitialised() const { return pagesInitialised_; }

    void Show(UIPage& page);
    void Hide(UIPage& page, Callback onHidden = {});
    // Between a hide of the page and its closed report.
    bool IsHiding(const UIPage& page) const;
    void ReportOpened(UIPage& page);
    void ReportClosed(UIPage& page);

    template <class T>
    T* FindPage() const {
        for (UIPage* page : pages)
            if (auto* typed = dynamic_cast<T*>(page)) return typed;
        return nullptr;
    }

    // ---- through the scene's controller; without one (or without the page) each logs and
    // does nothing ----
    template <class T>
    static void ShowPage(Engine& engine) {
        if (T* page = Lookup<T>(engine)) Find(engine)->Show(*page);
    }
    template <class T>
    static void HidePage(Engine& engine, Callback onHidden = {}) {
        if (T* page = Lookup<T>(engine)) Find(engine)->Hide(*page, std::move(onHidden));
    }
    template <class T>
    static T* GetPage(Engine& engine) {
        return Lookup<T>(engine);
    }
    // A page's reports go to the controller of the page's own engine.
    static void OnPageOpened(UIPage* page);
    static void OnPageClosed(UIPage* page);

protected:
    void OnDestroy() override;

private:
    struct PendingHide {
        UIPage* page = nullptr;
        std::vector<Callback> callbacks;
        bool showAfter = false;
    };
    enum class Report : uint8_t { Opened, Closed };
    // A call into a page's show or hide animation, and the reports it made meanwhile.
    struct AnimationCall {
        UIPage* page = nullptr;
        std::vector<Report> held;
    };

    template <class T>
    static T* Lookup(Engine& engine) {
        PageController* controller = Find(engine);
        if (!controller) {
            LogMissing("the page controller is not initialised", typeid(T).name());
            return nullptr;
        }
        T* page = controller->FindPage<T>();
        if (!page) LogMissing("no page of class", typeid(T).name());
        return page;
    }
    static void LogMissing(const char* what, const char* typeName);
    // Until Init no controller is the scene's; a destroyed one stops being it.
    void Unregister();
    PendingHide* FindHide(const UIPage& page);
    // Plays one of the page's animations; returns what the page reported meanwhile, for the
    // caller to deliver once it has marked the page.
    std::vector<Report> CallAnimation(UIPage& page, void (UIPage::*animation)());
    void DeliverHeld(UIPage& page, const std::vector<Report>& held);
    // Holds a report made during a call into that page's animation; false when none is running.
    bool Hold(const UIPage& page, Report report);
    void DeliverOpened(UIPage& page);
    void DeliverClosed(UIPage& page);

    std::vector<PendingHide> hiding_;
    std::vector<AnimationCall> calls_;  // innermost last
    bool initialised_ = false;
    bool pagesInitialised_ = false;
};

}  // namespace Kelvane
