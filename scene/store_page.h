#pragma once
// The store screen's layout, built under the page controller as an authored scene would hold
// it: the sliding panel with the tab buttons, the preview area, the scrolling grid of product
// cells, the coins panel, the coins-for-ads button and the close button; and the template of
// one product cell, which the page pools. Laid out at the 1080 x 1920 reference of the game's
// canvas and anchored so that it fits phones from 360 x 640 to tablets.
//
// Called by BuildGamePages inside its Engine::BuildScope; the page is wired but not
// initialised (the page controller does that).
namespace Kelvane {
class Engine;
class SceneObject;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Store {
class UIStorePage;
}

namespace Kelvane::Dunmoor {

class PagesBuilder;

// The number of tab buttons the page holds; more tabs than that are logged and not shown.
inline constexpr int kStoreTabButtons = 3;

Store::UIStorePage& BuildStorePage(PagesBuilder& build, SceneObject& controller);

// The product cell, registered with the engine as "StoreItem" (once per engine).
const ObjectTemplate& RegisterStoreItemTemplate(Engine& engine);

}  // namespace Kelvane::Dunmoor
