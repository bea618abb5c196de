#pragma once
// The game's one JSON type. Each instantiation of nlohmann::basic_json brings its own parser and
// serialiser into the web download, so content, state and save all share this one. It keeps keys in
// the order they were read or added: the save file writes back unknown fields where it found them.
#include <nlohmann/json.hpp>

namespace Kelvane {

using Json = nlohmann::ordered_json;

}  // namespace Kelvane
