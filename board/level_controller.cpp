#include "board/level_controller.h"

#include <stdexcept>

namespace Kelvane::Dunmoor {

void LevelController::Awake() { instance = this; }

void LevelController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

LevelController& LevelController::Instance() {
    if (!instance) throw std::logic_error("no LevelController in the scene");
    return *instance;
}

bool LevelController::HasMines() { return Instance().hasMines; }
void LevelController::SetHasMines(bool value) { Instance().hasMines = value; }
int32_t LevelController::GoldBarsAmount() { return Instance().goldBarsAmount; }
void LevelController::SetGoldBarsAmount(int32_t value) { Instance().goldBarsAmount = value; }

}  // namespace Kelvane::Dunmoor
