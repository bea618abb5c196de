#pragma once
// A marker on a cell of the route: lit or dimmed through a per-renderer override of the emission
// colour, so the material all markers share stays untouched. The cart switches it off on contact.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Animator;
class Renderer;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class PathHighlight : public Component {
public:
    static constexpr float kLitLevel = 0.8f;
    static constexpr float kDimmedLevel = 0.57f;

    // The marker's renderers; set in the template.
    std::vector<Renderer*> renderers;

    // The cell under the marker, each coordinate truncated towards zero (unlike the mines, which round).
    GridCoord IndexPosition() const;
    // Touches the renderers only when the state changes.
    void Highlight(bool state);
    void PutDown();
    void Disable();
    bool HighlightState() const { return highlightState; }

protected:
    void Awake() override;

private:
    Animator* animatorRef = nullptr;
    MaterialPropertyBlock propertyBlock;
    PropertyId emissionColorProperty;
    int32_t toLowerPositionProperty = 0;
    bool highlightState = false;
};

}  // namespace Kelvane::Dunmoor
