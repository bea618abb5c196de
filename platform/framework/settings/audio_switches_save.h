#pragma once
// The player's sound and vibration switches, kept by the save store under "Settings".
#include <tuple>

#include "platform/framework/save_store/save_object.h"

namespace Kelvane {

class AudioSwitchesSave final : public RecordSave<AudioSwitchesSave> {
public:
    static constexpr const char* kKey = "Settings";

    bool soundEnabled = true;
    bool vibrationEnabled = true;

    static auto Fields() {
        return std::tuple(SaveField("soundEnabled", &AudioSwitchesSave::soundEnabled),
                          SaveField("vibrationEnabled", &AudioSwitchesSave::vibrationEnabled));
    }
};

}  // namespace Kelvane
