#pragma once
// The save object of an upgrade: its current level, {"upgradeLevel":0} for a new save.
#include <cstdint>
#include <tuple>

#include "platform/framework/save_store/save_object.h"

namespace Kelvane {

class UpgradeSave final : public RecordSave<UpgradeSave> {
public:
    int32_t upgradeLevel = 0;
    static auto Fields() { return std::tuple(SaveField("upgradeLevel", &UpgradeSave::upgradeLevel)); }
};

}  // namespace Kelvane
