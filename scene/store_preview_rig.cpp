#include "scene/store_preview_rig.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_template.h"
#include "ui/store_preview_3d.h"

namespace Kelvane::Dunmoor {

namespace {

// The camera looks down on the product from the front, close enough that a three-by-three
// diorama fills most of the square image, turned a little so its sides show.
constexpr Vec3 kCameraPosition{0.0f, 3.5f, -4.5f};
constexpr Vec3 kCameraTarget{0.0f, 0.3f, 0.0f};
constexpr float kCameraFieldOfView = 45.0f;
constexpr float kProductYawDegrees = 30.0f;

SceneObject& RigPart(SceneObject& parent, const char* name) {
    SceneObject& part = parent.GetEngine().CreateObject(name, &parent);
    part.SetLayer(kStorePreviewLayer);
    return part;
}

}  // namespace

const ObjectTemplate& RegisterStorePreviewRig(Engine& engine) {
    ObjectTemplate rig;
    rig.name = std::string(kStorePreviewRigTemplate);
    rig.build = [](SceneObject& root) {
        root.SetLayer(kStorePreviewLayer);
        Store::StorePreview3D& preview = root.AddComponent<Store::StorePreview3D>();
        preview.spawnPosition = kStorePreviewSpawnPosition;

        SceneObject& cameraObject = RigPart(root, "PreviewCamera");
        cameraObject.GetTransform().SetLocalPosition(kCameraPosition);
        cameraObject.GetTransform().SetLocalRotation(
            glm::quatLookAtLH(glm::normalize(kCameraTarget - kCameraPosition), Vec3(0.0f, 1.0f, 0.0f)));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.fieldOfView = kCameraFieldOfView;
        camera.nearClip = 0.1f;
        camera.farClip = 30.0f;
        camera.backgroundColor = Color::FromHex(0x9cc3d5);
        camera.cullingMask = LayerBit(kStorePreviewLayer);
        // Drawn before the screen's camera, whose frame shows this image.
        camera.SetDepth(-1);
        // A camera's output is its target's size. This one only gives the size; Init makes the
        // rig's own target of the same size and the camera renders into that.
        camera.renderTarget =
            root.GetEngine().Rendering().CreateRenderTarget(kStorePreviewPixels, kStorePreviewPixels, true);
        preview.previewCamera = &camera;

        SceneObject& productParent = RigPart(root, "ProductParent");
        productParent.GetTransform().SetLocalEulerAngles({0.0f, kProductYawDegrees, 0.0f});
        preview.productParent = &productParent.GetTransform();
    };
    return engine.RegisterTemplate(std::move(rig));
}

}  // namespace Kelvane::Dunmoor
