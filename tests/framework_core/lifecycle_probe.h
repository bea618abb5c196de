#pragma once
// A component that counts its lifecycle calls, for the pool and tween tests.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Testing {

class LifecycleProbe : public Component {
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    SceneObject* parentAtEnable = nullptr;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        parentAtEnable = sceneObject().Parent();
    }
    void OnDisable() override { ++disables; }
};

// A component that only hosts routines.
class RoutineHost : public Component {};

}  // namespace Kelvane::Testing
