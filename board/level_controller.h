#pragma once
// The board controller, reduced for now to what the cells use: the two board-wide events of the
// completion sequence and the counts a board build takes while its cells are set up. Building,
// input and the completion sequence join it later.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"

namespace Kelvane::Dunmoor {

class EnvironmentSkinBehavior;

class LevelController : public Component {
public:
    using CellEvent = StaticEvent<>;

    static inline LevelController* instance = nullptr;

    // Raised once when the completion sequence starts; every cell of the board listens.
    static inline CellEvent OnFinalAnimation;
    // Raised once the cart has ridden the route; rail cells and the board pieces listen.
    static inline CellEvent OnDisableEnvironment;

    // The live environment skin; nullptr until the first level load.
    static EnvironmentSkinBehavior* EnvironmentSkin() { return environmentSkin; }

    // The controller's counts; reading or writing them without a controller is std::logic_error.
    static bool HasMines();
    static void SetHasMines(bool value);
    static int32_t GoldBarsAmount();
    static void SetGoldBarsAmount(int32_t value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static LevelController& Instance();

    static inline EnvironmentSkinBehavior* environmentSkin = nullptr;

    bool hasMines = false;
    int32_t goldBarsAmount = 0;
};

}  // namespace Kelvane::Dunmoor
