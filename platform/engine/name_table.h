#pragma once
// Names interned to dense indices: the same name always gives the same index, a new name the
// next one. Interning is for set-up; reading a name back never allocates.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

class NameTable {
public:
    int32_t Intern(std::string_view name);
    // Empty for an index that was never handed out.
    std::string_view NameOf(int32_t index) const;
    int32_t Count() const { return int32_t(names_.size()); }

private:
    std::map<std::string, int32_t, std::less<>> indices_;
    std::vector<const std::string*> names_;  // map keys: nodes never move
};

}  // namespace Kelvane
