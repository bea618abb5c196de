#pragma once
// A hidden component the tween service puts on an object that tweens are linked to. Its
// destructor runs when the object is freed (whether or not it ever woke), and kills the
// object's tweens before anything could step them again. Its OnDisable, when the object stops
// being active, kills the tweens linked with TweenLinkMode::KillOnDeactivate there and then.
#include "platform/engine/component.h"

namespace Kelvane {

class SceneObject;
class TweenService;

class TweenLifetimeLink final : public Component {
public:
    TweenLifetimeLink(TweenService& service, SceneObject& owner);
    ~TweenLifetimeLink() override;

protected:
    void OnDisable() override;

private:
    friend class TweenService;
    TweenService* service_;
    SceneObject* owner_;
};

}  // namespace Kelvane
