#pragma once
// The coins' reward cloud of the game's interface, as an authored page controller would hold
// it: the coin element (a small "coin" image, registered as a template), the "Coins" case with
// the game's coin sounds, and the shared floating text, a label on the root canvas. The cloud
// initialises with the pages: the page controller raises OnPagesInitialising before any page's
// Initialise.
//
// Called inside the open Engine::BuildScope, right after BuildGamePages, so the subscription is
// in place before the game controller initialises the pages.
//
//   GamePages pages = BuildGamePages(engine, options);
//   BuildCoinCloud(engine, content.coinCloud, pages);
#include <string_view>

namespace Kelvane {
class CurrencyCloud;
class Engine;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

struct GamePages;

inline constexpr std::string_view kCoinElementTemplate = "CoinElement";

// One coin of the cloud: an element with the "coin" image that lets presses through.
const ObjectTemplate& RegisterCoinElement(Engine& engine);

// Fills `cloud` with the "Coins" case and the floating label, and subscribes its Initialise to
// the pages' page controller. The cloud must outlive the page controller.
void BuildCoinCloud(Engine& engine, CurrencyCloud& cloud, const GamePages& pages);

}  // namespace Kelvane::Dunmoor
