/*
 * Resolves a clip's event names against an object's components into one flat array of delegates,
 * where offsets_ marks the run belonging to each event.
 */
#include "clip_event_targets.h"

#include "animator.h"
#include "scene_object.h"

namespace Kelvane {

void ClipEventTargets::Resolve(const AnimationClip& clip, const SceneObject& object, std::vector<Match>& scratch) {
    clip_ = &clip;
    const auto events = uint32_t(clip.events.size());
    scratch.clear();
    for (const auto& component : object.Components()) {
        const std::span<const NamedOperation> operations = component->NamedOperations();
        for (uint32_t e = 0; e < events; ++e)
            for (const NamedOperation& operation : operations)
                if (operation.name == clip.events[e].operation) scratch.push_back({e, operation.bind(*component)});
    }
    // Grouped by event, keeping the component order within each (a counting sort).
    offsets_.assign(events + 1, 0);
    // Counts go one slot up, so the running sum leaves each event's start in its own slot.
    for (const Match& m : scratch) ++offsets_[m.event + 1];
    for (uint32_t e = 0; e < events; ++e) offsets_[e + 1] += offsets_[e];
    targets_.resize(scratch.size());
    // Placing moves each start to its run's end: with 2, 0 and 1 matches, offsets 0, 2, 2, 3
    // become 2, 2, 3, 3.
    for (const Match& m : scratch) targets_[offsets_[m.event]++] = m.call;
    for (uint32_t e = events; e > 0; --e) offsets_[e] = offsets_[e - 1];  // each back to its start
    offsets_[0] = 0;
}

}  // namespace Kelvane
