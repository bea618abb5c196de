#pragma once
// A template: a named factory of an object tree. Instantiating it builds a fresh copy whose
// root carries the template's name; the copy's components wake once the tree is complete.
#include <functional>
#include <string>

namespace Kelvane {

class SceneObject;

struct ObjectTemplate {
    std::string name;
    // Fills the new root object: components, children, fields.
    std::function<void(SceneObject& root)> build;
};

}  // namespace Kelvane
