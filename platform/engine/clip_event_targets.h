#pragma once
// ClipEventTargets: what the events of one animation clip call on one scene object. Each event's
// operation name is looked up once, in the NamedOperations tables of the object's components;
// firing the event then calls the delegates found, in component order, comparing no names.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "named_operation.h"

namespace Kelvane {

struct AnimationClip;
class SceneObject;

class ClipEventTargets {
public:
    using Target = NamedOperation::Target;

    // One operation found for one event; Resolve's working storage, which the caller keeps so
    // that resolving again allocates nothing.
    struct Match {
        uint32_t event = 0;
        Target call;
    };

    // Looks the clip's events up in the tables of the object's components (each table read once).
    void Resolve(const AnimationClip& clip, const SceneObject& object, std::vector<Match>& scratch);

    // Whether this was resolved for a clip at this address with this many events.
    bool IsFor(const AnimationClip* clip, size_t events) const {
        return clip_ == clip && offsets_.size() == events + 1;
    }
    // What event `event` of the clip calls.
    std::span<const Target> Of(uint32_t event) const {
        return {targets_.data() + offsets_[event], targets_.data() + offsets_[event + 1]};
    }

private:
    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;    // grouped by event, in component order within an event
    std::vector<uint32_t> offsets_;  // event e calls targets_[offsets_[e] .. offsets_[e + 1])
};

}  // namespace Kelvane
