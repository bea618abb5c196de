#include "platform/framework/ui/ui_layout.h"

#include <algorithm>

#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

UiLayout::UiLayout(Engine& engine) : engine_(engine) {
    engine_.Hook(FrameStage::EndOfFrame) += MulticastEvent<>::Handler::Bind<&UiLayout::Resolve>(this);
}

UiLayout::~UiLayout() {
    engine_.Hook(FrameStage::EndOfFrame) -= MulticastEvent<>::Handler::Bind<&UiLayout::Resolve>(this);
    for (RectTransform* rect : changed_)
        if (rect) rect->noted_ = false;
}

UiLayout& UiLayout::Of(Engine& engine) {
    if (auto* layout = engine.FindService<UiLayout>()) return *layout;
    return engine.AddService<UiLayout>(engine);
}

void UiLayout::Note(RectTransform& rect) {
    if (rect.noted_) return;
    rect.noted_ = true;
    changed_.push_back(&rect);
}

void UiLayout::Forget(const RectTransform& rect) {
    std::replace(changed_.begin(), changed_.end(), const_cast<RectTransform*>(&rect),
                 static_cast<RectTransform*>(nullptr));
}

void UiLayout::Resolve() {
    // Settling moves transforms and changes no rectangle's own properties, so nothing is noted
    // during the pass; each rectangle settles against its parent's current geometry, which
    // makes the order of the list irrelevant.
    for (size_t i = 0; i < changed_.size(); ++i) {
        RectTransform* rect = changed_[i];
        if (!rect) continue;
        rect->noted_ = false;
        rect->SettleNoted();
    }
    changed_.clear();
}

}  // namespace Kelvane
