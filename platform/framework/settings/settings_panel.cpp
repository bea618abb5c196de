/*
 * Shows and hides a settings panel and keeps two switches, sound and vibration, in step across the
 * save object, the audio service and the on/off icons. Start, Show, Hide and both setters begin
 * with ApplySavedSwitches, which fetches the save object and hands its values to the audio service
 * once per panel. A button press inverts the audio service's current state; the setter then
 * updates the save object, marks the store changed, updates the service and redraws the icons.
 * Awake registers the panel with the scene instances, where the static calls look it up, and
 * OnDestroy undoes that.
 */
#include "platform/framework/settings/settings_panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/audio_switches_save.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/scalable_object.h"

namespace Kelvane {

SettingsPanel& SettingsPanel::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<SettingsPanel>("SettingsPanel");
}

SettingsPanel* SettingsPanel::Find(Engine& engine) { return SceneInstances::Of(engine).Find<SettingsPanel>(); }

void SettingsPanel::ShowPanel(Engine& engine, bool immediately) {
    if (SettingsPanel* panel = Find(engine)) panel->Show(immediately);
}

void SettingsPanel::HidePanel(Engine& engine, bool immediately) {
    if (SettingsPanel* panel = Find(engine)) panel->Hide(immediately);
}

void SettingsPanel::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    if (soundButton) soundButton->onClick += Delegate<void()>::Bind<&SettingsPanel::SoundButton>(this);
    if (vibrationButton) vibrationButton->onClick += Delegate<void()>::Bind<&SettingsPanel::VibrationButton>(this);
}

void SettingsPanel::OnDestroy() {
    // Built from the same method and object as in Awake, because that pair identifies the
    // subscription to remove; change both places together.
    if (soundButton) soundButton->onClick -= Delegate<void()>::Bind<&SettingsPanel::SoundButton>(this);
    if (vibrationButton) vibrationButton->onClick -= Delegate<void()>::Bind<&SettingsPanel::VibrationButton>(this);
    SceneInstances::Of(GetEngine()).Unregister(*this);
}

// Without a panel set in the scene, the lookup runs on each call and can find nothing, so callers
// test the result.
ScalableObject* SettingsPanel::Panel() { return panel ? panel : GetSceneObject().GetComponent<ScalableObject>(); }
FadeGroup* SettingsPanel::PanelGroup() { return panelGroup ? panelGroup : GetSceneObject().GetComponent<FadeGroup>(); }

void SettingsPanel::SetPanelInput(bool on) {
    if (FadeGroup* group = PanelGroup()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

void SettingsPanel::ApplySavedSwitches() {
    // A non-null save_ doubles as the "already applied" mark. The setters rely on this call to
    // fill save_ before they dereference it.
    if (save_) return;
    save_ = &SaveStore::Of(GetEngine()).Get<AudioSwitchesSave>(AudioSwitchesSave::kKey);
    AudioService& audio = AudioService::Of(GetEngine());
    audio.SetSoundEnabled(save_->soundEnabled);
    audio.SetVibrationEnabled(save_->vibrationEnabled);
    RedrawSwitches();
}

// The icons follow the audio service, not the save object, so callers update the service first.
void SettingsPanel::RedrawSwitches() {
    const AudioService& audio = AudioService::Of(GetEngine());
    const bool sound = audio.IsSoundEnabled();
    const bool vibration = audio.IsVibrationEnabled();
    if (soundOnIcon) soundOnIcon->SetEnabled(sound);
    if (soundOffIcon) soundOffIcon->SetEnabled(!sound);
    if (vibrationOnIcon) vibrationOnIcon->SetEnabled(vibration);
    if (vibrationOffIcon) vibrationOffIcon->SetEnabled(!vibration);
}

void SettingsPanel::Show(bool immediately) {
    ApplySavedSwitches();
    displayed_ = true;
    SetPanelInput(true);
    if (ScalableObject* scalable = Panel()) scalable->Show(immediately, scaleMultiplier, duration);
}

void SettingsPanel::Hide(bool immediately) {
    ApplySavedSwitches();
    // An animated hide swells the panel before it shrinks: a panel already hidden stays hidden.
    if (!displayed_ && !immediately) return;
    // displayed_ starts out true, so the first animated Hide gets past the check above; an
    // immediate one runs even on a hidden panel.
    displayed_ = false;
    SetPanelInput(false);
    if (ScalableObject* scalable = Panel()) scalable->Hide(immediately, scaleMultiplier, duration);
}

void SettingsPanel::SetSoundEnabled(bool enabled) {
    ApplySavedSwitches();
    save_->soundEnabled = enabled;
    SaveStore::Of(GetEngine()).MarkChanged();
    AudioService::Of(GetEngine()).SetSoundEnabled(enabled);
    RedrawSwitches();
}

void SettingsPanel::SetVibrationEnabled(bool enabled) {
    ApplySavedSwitches();
    save_->vibrationEnabled = enabled;
    SaveStore::Of(GetEngine()).MarkChanged();
    AudioService::Of(GetEngine()).SetVibrationEnabled(enabled);
    RedrawSwitches();
}

void SettingsPanel::SoundButton() {
    // With sound on, this passes false: the save and the service turn off and soundOffIcon shows.
    // The click is requested after the flip, so it meets the new setting.
    SetSoundEnabled(!AudioService::Of(GetEngine()).IsSoundEnabled());
    AudioService::Of(GetEngine()).PlaySound(clickSound, 1.0f, 1.0f);
}

void SettingsPanel::VibrationButton() {
    SetVibrationEnabled(!AudioService::Of(GetEngine()).IsVibrationEnabled());
    AudioService::Of(GetEngine()).PlaySound(clickSound, 1.0f, 1.0f);
}

}  // namespace Kelvane
