#pragma once
// A sound clip: authored data, named after its sound file, which is also the id the backend
// loads and plays it by.
#include <string>

namespace Kelvane {

struct AudioClip {
    std::string name;  // the sound's file stem, for the backend
};

}  // namespace Kelvane
