#pragma once
// The settings screen: the nick, sound and vibration switches, the privacy page and the
// support mail.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class SettingsScreen : public Behaviour<SettingsScreen> {
public:
    Ref<GameObject> settingsArea;
    Ref<GameObject> settingsNickAreaField;  // has an InputField
    Ref<GameObject> vibrationOff;
    Ref<GameObject> soundsOff;

    void awake() override;

    void showSettingsPanel();
    void closeSettingsPanel();
    void settingsContinue();
    void vibrationOnOff();
    void soundOnOff();
    void checkSoundsIcon();
    void initVibration();
    void releaseVibration();
    void showPrivacyPolicy();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
};

} // namespace zumbrel
