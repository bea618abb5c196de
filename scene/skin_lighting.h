#pragma once
// A skin's light in the scene: on the root of the live skin's object and on the root of each
// store preview copy of a skin. A camera is lit by the light it sees: the newest enabled one on a
// layer in its culling mask, so the game camera takes the live skin's light and the store's preview
// camera, which sees only its own layer, the light of the skin it films. A camera that sees none
// is lit by Daylight().
//
// The lights are listed while enabled, so a skin returned to a pool or destroyed stops lighting
// anything at once; the list belongs to the engine (a service), which outlives every component.
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry_list.h"
#include "scene/skin_light.h"

namespace Kelvane {
class Camera;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class SkinLighting : public Component {
public:
    SkinLighting() { SkipUpdates(); }

    // Set in the template.
    SkinLight light;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class SkinLightings;
    RegistryLink<SkinLighting> listed_{*this};
};

class SkinLightings : public EngineService {
public:
    static SkinLightings& Of(Engine& engine);

    // The light `camera` sees, or nullptr for none.
    const SkinLight* For(const Camera& camera) const;
    size_t Count() const { return lights_.Size(); }

private:
    friend class SkinLighting;
    RegistryList<SkinLighting> lights_;
};

// What the renderer lights `camera`'s view with.
SkinLight LightFor(Engine& engine, const Camera& camera);

}  // namespace Kelvane::Dunmoor
