#pragma once
// NamedOperation: a member function a component offers to authored data by name (the events of
// animation clips). A component lists its operations once, in a static table:
//
//     std::span<const NamedOperation> CellBehaviour::NamedOperations() const {
//         static constexpr NamedOperation kOperations[] = {
//             NamedOperation::Of<&CellBehaviour::OnMovementComplete>("OnMovementComplete")};
//         return kOperations;
//     }
//
// Names are looked up when a clip is bound to an object; what an event then calls is the delegate
// that lookup produced, so a frame compares no names.
#include <string_view>
#include <type_traits>

#include "delegate.h"

namespace Kelvane {

class Component;

struct NamedOperation {
    using Target = Delegate<void()>;

    std::string_view name;
    Target (*bind)(Component& owner) = nullptr;  // the operation on one component

    template <auto Method>
    static constexpr NamedOperation Of(std::string_view name) {
        return NamedOperation{name, &BindTo<Method>};
    }

private:
    template <class Member>
    struct OwnerOf;
    template <class T>
    struct OwnerOf<void (T::*)()> {
        using type = T;
    };

    template <auto Method>
    static Target BindTo(Component& owner) {
        using T = typename OwnerOf<decltype(Method)>::type;
        static_assert(std::is_base_of_v<Component, T>, "named operations belong to components");
        return Target::Bind<Method>(static_cast<T*>(&owner));
    }
};

}  // namespace Kelvane
