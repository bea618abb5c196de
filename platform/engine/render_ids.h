#pragma once
// Integer ids of what a front end draws: meshes, textures and material properties by name,
// materials and render targets by identity. Ids are dense, counted from 0 within one engine, so
// a front end can keep its GPU objects in plain arrays indexed by them; names are looked up once,
// at set-up (RenderRegistry), never per frame.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Kelvane {

template <class Tag>
class RenderId {
public:
    constexpr RenderId() = default;
    constexpr explicit RenderId(int32_t index) : index_(index) {}

    // Position in the front end's tables; -1 for "none".
    constexpr int32_t Index() const { return index_; }
    constexpr bool Valid() const { return index_ >= 0; }

    friend constexpr bool operator==(RenderId, RenderId) = default;
    friend constexpr auto operator<=>(RenderId, RenderId) = default;

private:
    int32_t index_ = -1;
};

using MeshId = RenderId<struct MeshIdTag>;
using TextureId = RenderId<struct TextureIdTag>;
using PropertyId = RenderId<struct PropertyIdTag>;
using MaterialId = RenderId<struct MaterialIdTag>;
using RenderTargetId = RenderId<struct RenderTargetIdTag>;

// Every registry interns the main colour first, so its id is the same everywhere.
inline constexpr const char* kMainColorName = "_Color";
inline constexpr PropertyId kMainColorProperty{0};

}  // namespace Kelvane

template <class Tag>
struct std::hash<Kelvane::RenderId<Tag>> {
    size_t operator()(Kelvane::RenderId<Tag> id) const noexcept { return std::hash<int32_t>{}(id.Index()); }
};
