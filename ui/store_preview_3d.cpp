#include "ui/store_preview_3d.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "store/product_data.h"

namespace Kelvane::Store {

// Rides on the product copy. The copy is a scene object like any other: whoever frees it (the
// rig's destruction, or anyone else), this goes with it and the rig stops pointing at it.
class PreviewCopyLink final : public Component {
public:
    explicit PreviewCopyLink(StorePreview3D& rig) : rig_(&rig) { SkipUpdates(); }
    ~PreviewCopyLink() override { Unlink(); }

    void Relink(StorePreview3D* rig) {
        Unlink();
        rig_ = rig;
    }

private:
    friend class StorePreview3D;

    void Unlink() {
        if (rig_ && rig_->copyLink == this) {
            rig_->copyLink = nullptr;
            rig_->productCopy = nullptr;
        }
        rig_ = nullptr;
    }

    StorePreview3D* rig_;
};

namespace {

// Children keep their own layer, so the whole tree is set for the rig's camera to see it.
void SetLayerInTree(SceneObject& object, int32_t layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.ChildCount(); ++i) SetLayerInTree(object.GetChild(i), layer);
}

}  // namespace

StorePreview3D::~StorePreview3D() {
    if (copyLink) copyLink->rig_ = nullptr;
}

void StorePreview3D::SetProductCopy(SceneObject* copy) {
    if (copyLink) copyLink->rig_ = nullptr;
    copyLink = nullptr;
    productCopy = copy;
    if (!copy) return;
    if (PreviewCopyLink* link = copy->GetComponent<PreviewCopyLink>()) {
        link->Relink(this);
        copyLink = link;
    } else {
        copyLink = &copy->AddComponent<PreviewCopyLink>(*this);
    }
    productCopy = copy;  // a relink from another rig may have cleared it on the way
}

void StorePreview3D::Init() {
    GetTransform().SetPosition(spawnPosition);
    if (!previewCamera) {
        Debug::LogError("[Store Module] The preview rig " + GetSceneObject().Name() + " has no preview camera");
        return;
    }
    // The camera's output now: its current target's size, or the screen's when it has none.
    const Vec2 pixels = previewCamera->PixelSize();
    SetTexture(GetEngine().Rendering().CreateRenderTarget(int32_t(std::lround(pixels.x)),
                                                          int32_t(std::lround(pixels.y)), true));
    previewCamera->renderTarget = texture;
}

void StorePreview3D::SpawnProduct(const ProductData& data) {
    if (productCopy) GetEngine().Destroy(*productCopy);
    SetProductCopy(nullptr);
    const ObjectTemplate* preview = data.PreviewTemplate();
    if (!preview) return;

    SceneObject& parent = productParent ? productParent->Object() : GetSceneObject();
    SceneObject& copy = GetEngine().Instantiate(*preview, &parent);
    SetProductCopy(&copy);
    Transform& placement = copy.GetTransform();
    placement.SetLocalPosition(Vec3(0.0f));
    placement.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    placement.SetLocalScale(Vec3(1.0f));
    SetLayerInTree(copy, GetSceneObject().Layer());
}

void StorePreview3D::OnDestroy() {
    if (productCopy) GetEngine().Destroy(*productCopy);
}

void DummyStorePreview3D::Init() { StorePreview3D::Init(); }

void DummyStorePreview3D::SpawnProduct(const ProductData& data) { StorePreview3D::SpawnProduct(data); }

}  // namespace Kelvane::Store
