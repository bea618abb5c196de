#pragma once
// The interface layout's pending work. A rectangle whose anchors, pivot or size change only
// notes the change here; its own placement and that of the elements inside it are settled
// later, in one pass: at the end of every frame (FrameStage::EndOfFrame, before anything is
// drawn), and whenever someone reads the layout through a rectangle's world placement or walks
// the interface tree. So a page that sets a hundred properties pays for one placement of each
// rectangle, and a frame in which nothing changed pays nothing.
//
// Between a change and the pass, a rectangle's layout position, size and local rectangle are
// already current; only the plain transforms of the elements inside it (what
// Transform::Position reads) still stand where the last pass put them.
//
//   UiLayout::Of(engine).Resolve();  // before reading transforms of a changed tree by hand
#include <vector>

#include "platform/engine/engine.h"

namespace Kelvane {

class RectTransform;

class UiLayout : public EngineService {
public:
    explicit UiLayout(Engine& engine);
    ~UiLayout() override;
    UiLayout(const UiLayout&) = delete;
    UiLayout& operator=(const UiLayout&) = delete;

    // The engine's layout, added on first use.
    static UiLayout& Of(Engine& engine);

    // Settles every rectangle changed since the last pass, and what lies inside it.
    void Resolve();
    bool HasPendingChanges() const { return !changed_.empty(); }

private:
    friend class RectTransform;
    void Note(RectTransform& rect);
    void Forget(const RectTransform& rect);

    Engine& engine_;
    // In the order of their first change since the last pass; the storage is kept from pass to
    // pass, so a steady frame allocates nothing.
    std::vector<RectTransform*> changed_;
};

}  // namespace Kelvane
