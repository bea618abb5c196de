#pragma once
// The "LEVEL N" label shared by the pages: shown by the main menu's and the game page's show,
// hidden only by the game page's hide, and rewritten whenever the level index changes.
#include "platform/engine/component.h"

namespace Kelvane {
class ScalableObject;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UILevelNumberText : public Component {
public:
    static constexpr const char* LEVEL_LABEL = "LEVEL {0}";

    static inline UILevelNumberText* instance = nullptr;
    // The label's text, from the label's own object.
    static inline TextLabel* levelNumberText = nullptr;
    // Whether the label counts as shown; an animated hide still counts until it ends.
    static inline bool IsDisplayed = false;

    // Set in the scene.
    ScalableObject* uIScalableObject = nullptr;

    ~UILevelNumberText() override;

    static ScalableObject* UIScalableObject() { return instance ? instance->uIScalableObject : nullptr; }
    // Nothing happens without the label in the scene.
    static void Show(bool immediately);
    static void Hide(bool immediately);

    // "LEVEL {0}" with the current level index + 1.
    void UpdateLevelNumber();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forget();
};

}  // namespace Kelvane::Dunmoor
