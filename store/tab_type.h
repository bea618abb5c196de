#pragma once
// The kinds of store tabs and how a tab previews its products.
#include <cstdint>
#include <string_view>

namespace Kelvane::Store {

enum class TabType : int32_t { Environment = 0 };

enum class PreviewType : int32_t { Preview_2D = 0, Preview_3D = 1 };

// Every tab type, in declaration order.
inline constexpr TabType kAllTabTypes[] = {TabType::Environment};

// The member's name, as the selection's save key spells it ("Environment").
constexpr std::string_view TabTypeName(TabType type) {
    switch (type) {
        case TabType::Environment: return "Environment";
    }
    return "";
}

}  // namespace Kelvane::Store
