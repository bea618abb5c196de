#pragma once
// The "LEVEL N" label shared by the pages: shown by the main menu's and the game page's show,
// hidden only by the game page's hide, and rewritten whenever the level index changes. The
// scene holds one, found through its engine.
//
//   UILevelNumberText::Show(GetEngine(), /*immediately*/ false);
#include "platform/engine/component.h"

namespace Kelvane {
class Engine;
class ScalableObject;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UILevelNumberText : public Component {
public:
    static constexpr const char* LEVEL_LABEL = "LEVEL {0}";

    // The scene's label: std::logic_error when it has none (Of), nullptr (Find).
    static UILevelNumberText& Of(Engine& engine);
    static UILevelNumberText* Find(Engine& engine);

    // Set in the scene.
    ScalableObject* uIScalableObject = nullptr;

    // The label's text, from the label's own object.
    TextLabel* levelNumberText = nullptr;
    // Whether the label counts as shown; an animated hide still counts until it ends.
    bool IsDisplayed = false;

    ScalableObject* UIScalableObject() const { return uIScalableObject; }
    // The scene's label; nothing happens without one.
    static void Show(Engine& engine, bool immediately);
    static void Hide(Engine& engine, bool immediately);

    // "LEVEL {0}" with the current level index + 1.
    void UpdateLevelNumber();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
