#include "scene/skin_lighting.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

void SkinLighting::OnEnable() { SkinLightings::Of(GetEngine()).lights_.PushBack(listed_); }

void SkinLighting::OnDisable() { SkinLightings::Of(GetEngine()).lights_.Remove(listed_); }

SkinLightings& SkinLightings::Of(Engine& engine) {
    if (auto* lights = engine.FindService<SkinLightings>()) return *lights;
    return engine.AddService<SkinLightings>();
}

const SkinLight* SkinLightings::For(const Camera& camera) const {
    // Newest last: a skin just swapped in lights the view even while the old one is on its way out.
    const SkinLight* seen = nullptr;
    for (const SkinLighting& lighting : lights_)
        if (camera.cullingMask & LayerBit(lighting.GetSceneObject().Layer())) seen = &lighting.light;
    return seen;
}

SkinLight LightFor(Engine& engine, const Camera& camera) {
    const SkinLight* seen = SkinLightings::Of(engine).For(camera);
    return seen ? *seen : Daylight();
}

}  // namespace Kelvane::Dunmoor
