#pragma once
// The live environment skin, on the root of the object made from the selected store product's
// template: the skin's three colours and its pool of scenery pieces ("EnvPool"), each piece made
// from one of the skin's scenery templates chosen at random. The skin the board initialises is
// its scene's live skin, whose colours the board's fades read, until its object goes.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_template.h"

namespace Kelvane {
class Engine;
class ObjectPool;
class SceneObject;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class EnvironmentSkinBehavior : public Component {
public:
    static constexpr const char* kPoolName = "EnvPool";
    static constexpr int32_t kPoolSize = 2;

    // Set in the template (may be empty).
    std::vector<ObjectTemplate> environmentPieces;
    // The ground's colour, and the colour every fade starts from.
    Color groundColor;
    Color pathColor;
    Color staticColor;
    // Made by Initialise; nullptr before.
    ObjectPool* environmentPool = nullptr;

    Color GroundColor() const { return groundColor; }
    Color PathColor() const { return pathColor; }
    Color StaticColor() const { return staticColor; }

    // The skin initialised last in the engine's scene, while its object lives; nullptr when none.
    static EnvironmentSkinBehavior* Live(Engine& engine);

    // Makes the pool, all templates about equally likely, and makes the skin live. Once, right
    // after the skin is made.
    void Initialise();
    // No longer the live skin (one replacing it is on its way); its pool stays until it goes.
    void Withdraw();
    // A scenery piece, activated; nullptr when the skin has no scenery (or no pool yet).
    SceneObject* GetEnvironmentObject();
    // Every piece back to the pool, deactivated, parents left as they are.
    void ReturnToPoolEveryting();
    void DestroyPooledObjects();
    bool HasPieces() const { return !environmentPieces.empty(); }

protected:
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
