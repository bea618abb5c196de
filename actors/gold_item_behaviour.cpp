#include "actors/gold_item_behaviour.h"

#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

// Larger than any squared distance on a board, so the first measurement always counts as closer.
constexpr float kFarSquaredDistance = 1000.0f;

float SquaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void GoldItemBehaviour::Awake() {
    animator = GetSceneObject().GetComponent<Animator>();
    collectParameter = Animator::StringToHash("Collect");
    highlightParameter = Animator::StringToHash("Highlight");
}

void GoldItemBehaviour::HighlightItem() {
    if (animator) animator->SetTrigger(highlightParameter);
}

void GoldItemBehaviour::OnContactEnter(Collider& other) {
    if (!other.GetSceneObject().CompareTag("Player")) return;
    // Run on the player's collider: the routine reads the player's placement every frame, so it
    // must end with the player as well as with the bar (it belongs to the bar, see routine.h).
    other.StartRoutine(PickUpRoutine(other.GetTransform()));
}

Routine GoldItemBehaviour::PickUpRoutine(Transform& player) {
    if (animator) animator->SetTrigger(collectParameter);
    bool distanceDecreasing = true;
    float previousSquaredDistance = kFarSquaredDistance;
    while (distanceDecreasing) {
        const float squaredDistance = SquaredDistance(GetTransform().Position(), player.Position());
        distanceDecreasing = squaredDistance < previousSquaredDistance;
        previousSquaredDistance = squaredDistance;
        co_await NextFrame{};
    }
    // The cart has passed its closest point: the bar rides on with it.
    GetTransform().SetParent(&player, true);
}

}  // namespace Kelvane::Dunmoor
