#pragma once
// One tab of the store asset: the tab type whose selection it edits and how it looks.
#include <string>

#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/engine/object_template.h"
#include "store/tab_type.h"

namespace Kelvane::Store {

struct TabData {
    using SimpleTabDelegate = Delegate<void(TabData&)>;

    std::string uniqueId;  // not read at run time
    std::string name;      // caption of the tab button
    TabType type = TabType::Environment;
    PreviewType previewType = PreviewType::Preview_2D;
    // The 3D preview rig made when previewType is Preview_3D; registered with the engine.
    const ObjectTemplate* previewTemplate = nullptr;
    Color backgroundColor{};
    Color productBackgroundColor{};

    const std::string& UniqueId() const { return uniqueId; }
    const std::string& Name() const { return name; }
    TabType Type() const { return type; }
    PreviewType GetPreviewType() const { return previewType; }
    const ObjectTemplate* PreviewTemplate() const { return previewTemplate; }
    Color BackgroundColor() const { return backgroundColor; }
    Color ProductBackgroundColor() const { return productBackgroundColor; }
};

}  // namespace Kelvane::Store
