#pragma once
// A component that records its lifecycle calls. It counts each kind of call and, when given a
// journal, also writes every call there as "label.Call", so that a test can check the order
// across components and objects.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace Kelvane::Testing {

using Journal = std::vector<std::string>;

class LifecycleProbe : public Component {
public:
    LifecycleProbe() = default;
    LifecycleProbe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    int awakes = 0;
    int enables = 0;
    int starts = 0;
    int updates = 0;
    int disables = 0;
    int destroys = 0;
    // Where the object hung when it was last enabled (a pool parents before it activates).
    SceneObject* parentAtEnable = nullptr;

protected:
    void Awake() override {
        ++awakes;
        Note("Awake");
    }
    void OnEnable() override {
        ++enables;
        parentAtEnable = GetSceneObject().Parent();
        Note("OnEnable");
    }
    void Start() override {
        ++starts;
        Note("Start");
    }
    void Update() override { ++updates; }
    void OnDisable() override {
        ++disables;
        Note("OnDisable");
    }
    void OnDestroy() override {
        ++destroys;
        Note("OnDestroy");
    }

private:
    void Note(const char* call) {
        if (journal_) journal_->push_back(label_ + "." + call);
    }

    Journal* journal_ = nullptr;
    std::string label_;
};

// A bare component to run routines on.
class RoutineHost : public Component {};

}  // namespace Kelvane::Testing
