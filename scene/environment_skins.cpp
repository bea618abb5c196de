#include "scene/environment_skins.h"

#include <memory>
#include <string>

#include "actors/environment_behaviour.h"
#include "actors/environment_skin_behavior.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderer.h"
#include "scene/board_clips.h"

namespace Kelvane::Dunmoor {

// Each skin has its own palette: the ground strips, the tiles that grow out of it, and the
// scenery standing on it.
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks = {
        {kMeadowSkin,
         0x6b8e4e,
         0xd9b77e,
         0x557a3c,
         {{"MeadowTree", "tree_round", 0x3f7d3a},
          {"MeadowBush", "bush", 0x5c9a43},
          {"MeadowRock", "rock", 0x8d8a84},
          {"MeadowFlowers", "flowers", 0xe7d35a}}},
        {kDesertSkin,
         0xd9b36c,
         0xf0dcae,
         0xbb8b4b,
         {{"DesertCactus", "cactus", 0x5f8f4e},
          {"DesertRock", "rock_flat", 0xa8643c},
          {"DesertShrub", "bush_dry", 0x9a8a4f}}},
        {kWinterSkin,
         0xe4ecf1,
         0xa9bccb,
         0xc6d4de,
         {{"WinterPine", "tree_pine", 0x2f5d4a},
          {"WinterRock", "rock_snow", 0x9aa7b1},
          {"WinterSnowman", "snowman", 0xf7fbff},
          {"WinterStump", "stump", 0x7a5a40}}},
    };
    return looks;
}

namespace {

ObjectTemplate SceneryTemplate(Engine& engine, const SceneryLook& look,
                               const std::shared_ptr<const AnimatorController>& clips) {
    std::shared_ptr<Material> material = engine.Rendering().CreateMaterial(look.name, Color::FromHex(look.rgb));
    ObjectTemplate piece;
    piece.name = look.name;
    piece.build = [mesh = std::string(look.mesh), material, clips](SceneObject& root) {
        root.AddComponent<Animator>(clips);
        AddRenderer(root, mesh, material);
        root.AddComponent<EnvironmentBehaviour>();
    };
    return piece;
}

}  // namespace

std::vector<const ObjectTemplate*> RegisterEnvironmentSkins(Engine& engine) {
    const std::shared_ptr<const AnimatorController> clips = EnvironmentClips();
    std::vector<const ObjectTemplate*> skins;
    for (const SkinLook& look : SkinLooks()) {
        std::vector<ObjectTemplate> pieces;
        for (const SceneryLook& scenery : look.scenery) pieces.push_back(SceneryTemplate(engine, scenery, clips));
        ObjectTemplate skin;
        skin.name = std::string(look.name);
        skin.build = [pieces = std::move(pieces), ground = Color::FromHex(look.ground),
                      path = Color::FromHex(look.path), statics = Color::FromHex(look.statics)](SceneObject& root) {
            EnvironmentSkinBehavior& behaviour = root.AddComponent<EnvironmentSkinBehavior>();
            behaviour.environmentPieces = pieces;
            behaviour.groundColor = ground;
            behaviour.pathColor = path;
            behaviour.staticColor = statics;
        };
        skins.push_back(&engine.RegisterTemplate(std::move(skin)));
    }
    return skins;
}

}  // namespace Kelvane::Dunmoor
