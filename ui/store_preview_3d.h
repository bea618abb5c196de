#pragma once
// The store's live 3D preview: the component on the root of a preview rig. The rig stands
// apart from the board at its own world position, films one copy of the selected product with
// its own camera into an off-screen render target, and the store screen shows that target.
//
//   SceneObject& rig = engine.Instantiate(tab.PreviewTemplate());
//   StorePreview3D& preview = *rig.GetComponent<StorePreview3D>();
//   preview.Init();                  // placed, render target made, camera bound
//   preview.SpawnProduct(product);   // the one copy under productParent
//   rawImage.texture = preview.Texture();
//
// The rig owns its product copy: destroying the rig destroys the copy with it. The copy is put
// on the rig's layer, the one its camera draws and the game camera leaves out.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render_target.h"

namespace Kelvane {
class Camera;
class SceneObject;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Store {

class ProductData;
class PreviewCopyLink;

class StorePreview3D : public Component {
public:
    StorePreview3D() { SkipUpdates(); }
    ~StorePreview3D() override;

    // Set in the rig template.
    Camera* previewCamera = nullptr;
    Transform* productParent = nullptr;
    Vec3 spawnPosition{0.0f};

    Transform* ProductParent() const { return productParent; }
    // The camera's image, made by Init; null before.
    const std::shared_ptr<RenderTarget>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<RenderTarget> target) { texture = std::move(target); }
    // The current copy, or nullptr (also once the copy has been freed by someone else).
    SceneObject* ProductCopy() const { return productCopy; }
    void SetProductCopy(SceneObject* copy);

    // Places the rig at spawnPosition and makes the camera render into a new target as large as
    // the camera's output is now.
    virtual void Init();
    // Replaces the copy with one of the product's preview object (none for a product without
    // any object: the old copy still goes).
    virtual void SpawnProduct(const ProductData& data);

protected:
    // The copy goes with the rig, even one moved out from under it.
    void OnDestroy() override;

private:
    friend class PreviewCopyLink;

    std::shared_ptr<RenderTarget> texture;
    SceneObject* productCopy = nullptr;
    PreviewCopyLink* copyLink = nullptr;  // on productCopy; tells us when the copy is freed
};

// A rig component that changes nothing of the preview's behaviour.
class DummyStorePreview3D : public StorePreview3D {
public:
    void Init() override;
    void SpawnProduct(const ProductData& data) override;
};

}  // namespace Kelvane::Store
