/*
 * Both value kinds share one pair of linear-search templates, and colours and floats live in
 * separate lists, so one property id can hold a value in each.
 */
#include "material.h"

#include <algorithm>

namespace Kelvane {
namespace {

template <class Value, class T>
void Set(std::vector<Value>& values, PropertyId property, const T& value) {
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return v.property == property; });
    if (it != values.end()) it->value = value;
    else values.push_back({property, value});
}

// The return type follows the entry's value member; nullopt lets a caller tell a property that was
// never set from one set to zero.
template <class Value>
auto Get(const std::vector<Value>& values, PropertyId property) -> std::optional<decltype(Value::value)> {
    for (const Value& v : values)
        if (v.property == property) return v.value;
    return std::nullopt;
}

}  // namespace

void MaterialPropertyBlock::SetColor(PropertyId property, Color value) { Set(colors_, property, value); }
void MaterialPropertyBlock::SetFloat(PropertyId property, float value) { Set(floats_, property, value); }
std::optional<Color> MaterialPropertyBlock::GetColor(PropertyId property) const { return Get(colors_, property); }
std::optional<float> MaterialPropertyBlock::GetFloat(PropertyId property) const { return Get(floats_, property); }

}  // namespace Kelvane
