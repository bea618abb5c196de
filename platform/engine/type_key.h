#pragma once
// A key per type that compares as one pointer. Lookups by type on every frame (the engine's
// services, a scene's one-of-a-kind components) use it instead of std::type_info, whose
// comparison and hash fall back to the type's name string.
namespace Kelvane {

using TypeKey = const void*;

namespace TypeKeyDetail {
template <class T>
struct Tag {
    static constexpr char unique = 0;  // inline: one object per type in the whole program
};
}  // namespace TypeKeyDetail

template <class T>
constexpr TypeKey KeyOf() {
    return &TypeKeyDetail::Tag<T>::unique;
}

}  // namespace Kelvane
