#pragma once
// The loading screen: an overlay that covers the interface from start-up until the game
// says it is ready, then fades out (unscaled time) and deactivates its object. A scene has one,
// found through the engine that runs it from its creation to its destruction.
//
//   LoadingScreen::MarkGameAsReady(engine);   // when the first level is built
#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {

class FadeGroup;

class LoadingScreen : public Component {
public:
    // Of throws std::logic_error without a loading screen in the scene; Find returns nullptr.
    static LoadingScreen& Of(Engine& engine);
    static LoadingScreen* Find(Engine& engine);

    FadeGroup* fadeGroup = nullptr;  // empty: the fade group on this object
    float fadeDuration = 0.3f;       // 0: hides at once

    // Nothing happens without a loading screen in the scene, or when it was marked already.
    static void MarkGameAsReady(Engine& engine);

    bool IsGameReady() const { return ready_; }
    bool IsHidden() const { return hidden_; }
    MulticastEvent<> OnHidden;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Ready();
    void Finish();
    FadeGroup* Group();

    bool ready_ = false;
    bool hidden_ = false;
    TweenHandle fade_;
};

}  // namespace Kelvane
