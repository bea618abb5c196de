#pragma once
// The settings panel: the sound and vibration switches, shown over the main menu. It pops
// in and out with a scale animation (or at once) and takes no presses while hidden. The
// switches act on the audio service and persist in the save store; the saved values are
// applied when the scene starts (or at the panel's first use, if that comes earlier). A scene has
// one, found through the engine that runs it from its creation to its destruction.
//
//   SettingsPanel::ShowPanel(engine, false);   // animated
//   SettingsPanel::HidePanel(engine, true);    // at once
#include "platform/engine/component.h"
#include "platform/framework/audio/audio_clip.h"

namespace Kelvane {

class AudioSwitchesSave;
class Button;
class FadeGroup;
class Image;
class ScalableObject;

class SettingsPanel : public Component {
public:
    // Of throws std::logic_error without a settings panel in the scene; Find returns nullptr.
    static SettingsPanel& Of(Engine& engine);
    static SettingsPanel* Find(Engine& engine);

    // Set in the scene. Empty panel: the scalable object and fade group on this object.
    ScalableObject* panel = nullptr;
    FadeGroup* panelGroup = nullptr;
    Button* soundButton = nullptr;
    Image* soundOnIcon = nullptr;   // shown while the sound is on
    Image* soundOffIcon = nullptr;  // shown while it is off
    Button* vibrationButton = nullptr;
    Image* vibrationOnIcon = nullptr;
    Image* vibrationOffIcon = nullptr;

    // Played by both buttons (set in the scene: the game's button click); unset, they are silent.
    AudioClip clickSound;

    float scaleMultiplier = 1.1f;
    float duration = 0.3f;

    // The scene's panel; without one nothing happens.
    static void ShowPanel(Engine& engine, bool immediately = false);
    static void HidePanel(Engine& engine, bool immediately = false);

    void Show(bool immediately = false);
    void Hide(bool immediately = false);
    bool IsPanelDisplayed() const { return displayed_; }

    // The buttons' handlers: flip a switch, save it, play the button sound.
    void SoundButton();
    void VibrationButton();
    void SetSoundEnabled(bool enabled);
    void SetVibrationEnabled(bool enabled);

protected:
    void Awake() override;
    void Start() override { ApplySavedSwitches(); }
    void OnDestroy() override;

private:
    void ApplySavedSwitches();
    void RedrawSwitches();
    ScalableObject* Panel();
    FadeGroup* PanelGroup();
    void SetPanelInput(bool on);

    AudioSwitchesSave* save_ = nullptr;
    bool displayed_ = true;
};

}  // namespace Kelvane
