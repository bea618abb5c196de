/*
 * Sets up the objects around the board directly in the engine and hands back references or
 * pointers to them, keeping no state of its own. Strips, camera, cart and guide pieces exist once
 * their builder returns, their looks taken from the shared BoardMaterials. The path marker
 * differs: only its recipe is registered, and a marker gets its components when that recipe runs.
 */
#include "scene/scene_actors.h"

#include <string>

#include "actors/path_highlight.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "scene/board_clips.h"
#include "scene/board_materials.h"
#include "scene/store_preview_rig.h"

namespace Kelvane::Dunmoor {

namespace {

// Big enough to touch a gold bar or a marker on the cell it rides through, too small to reach
// the next cell's.
constexpr float kCartContactRadius = 0.3f;
// Added to the cart's 0.3, contact begins at scale 1 once the two centres are within 0.5 units: a
// marker 0.6 away is not touched yet.
constexpr float kMarkerContactRadius = 0.2f;

}  // namespace

std::array<Transform*, 4> BuildGroundStrips(Engine& engine, const BoardMaterials& materials) {
    std::array<Transform*, 4> strips{};
    // The index carries the meaning in the returned array: 0 top, 1 bottom, 2 right, 3 left.
    const char* names[] = {"TopGround", "BottomGround", "RightGround", "LeftGround"};
    for (size_t i = 0; i < strips.size(); ++i) {
        SceneObject& strip = engine.CreateObject(names[i]);
        AddRenderer(strip, "ground", materials.groundStrip);
        strips[i] = &strip.GetTransform();
    }
    return strips;
}

SceneObject& BuildGameCamera(Engine& engine) {
    SceneObject& object = engine.CreateObject("GameCamera");
    object.GetTransform().SetPosition(kCameraStartPosition);
    object.GetTransform().SetEulerAngles({kCameraPitchDegrees, 0.0f, 0.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.backgroundColor = Color::FromHex(0x9cc3d5);
    // The store's preview has a camera of its own.
    camera.cullingMask = kEveryLayer & ~LayerBit(kStorePreviewLayer);
    return object;
}

SceneObject& BuildCart(Engine& engine, const BoardMaterials& materials) {
    SceneObject& cart = engine.CreateObject("Cart");
    cart.SetTag("Player");
    cart.AddComponent<Animator>(CartClips());
    AddRenderer(cart, "cart", materials.cart);
    cart.AddComponent<Collider>().radius = kCartContactRadius;
    return cart;
}

GuidePieces BuildGuidePieces(Engine& engine, const BoardMaterials& materials) {
    const auto piece = [&](const char* name, const char* mesh) {
        SceneObject& object = engine.CreateObject(name);
        AddRenderer(object, mesh, materials.guide);
        object.SetActive(false);
        return &object;
    };
    // Braces evaluate left to right and fill GuidePieces by position, so this order must match the
    // struct's fields.
    return {piece("HintArrow", "hint_arrow"), piece("StartFlag", "flag_start"), piece("FinishFlag", "flag_finish")};
}

const ObjectTemplate& RegisterPathMarker(Engine& engine, const BoardMaterials& materials) {
    ObjectTemplate marker;
    marker.name = std::string(kPathHighlightTemplate);
    // Material and clips are captured as the lambda's own members, because it can run after this
    // function has returned; the clips are made once here, not per marker.
    marker.build = [material = materials.pathMarker, clips = PathMarkerClips()](SceneObject& root) {
        root.SetTag("PathHighlight");
        root.AddComponent<Animator>(clips);
        Renderer& renderer = AddRenderer(root, "path_marker", material);
        root.AddComponent<Collider>().radius = kMarkerContactRadius;
        root.AddComponent<PathHighlight>().renderers = {&renderer};
    };
    return engine.RegisterTemplate(std::move(marker));
}

}  // namespace Kelvane::Dunmoor
