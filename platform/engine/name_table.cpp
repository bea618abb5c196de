/*
 * Keeps an ordered map from name to index and a vector of key pointers for the way back.
 */
#include "name_table.h"

namespace Kelvane {

int32_t NameTable::Intern(std::string_view name) {
    if (auto it = indices_.find(name); it != indices_.end()) return it->second;
    // Count() does not yet include the new name, so it equals the slot filled next.
    const auto added = indices_.emplace(std::string(name), Count()).first;
    names_.push_back(&added->first);
    return added->second;
}

std::string_view NameTable::NameOf(int32_t index) const {
    if (index < 0 || index >= Count()) return {};
    return *names_[size_t(index)];
}

}  // namespace Kelvane
