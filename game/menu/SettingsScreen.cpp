/*
 * Runs the settings panel on top of the player's saved data: opening it copies the stored nick,
 * sound and vibration into the field and the "off" icons, and each switch changes the stored value
 * and its icon together. Continue checks the typed nick, stores it and tells the network manager
 * before the panel closes. The privacy page and the support mail leave the game through openUrl,
 * the mail with its subject escaped here first.
 */
#include "game/menu/SettingsScreen.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/online/NetworkManager.h"
#include "game/services/SoundManager.h"
#include "platform/BuildSettings.h"
#include "platform/NickRules.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void SettingsScreen::awake() {
    Operations<SettingsScreen> ops(kOwner, this);
    ops.add("showSettingsPanel", &SettingsScreen::showSettingsPanel);
    ops.add("closeSettingsPanel", &SettingsScreen::closeSettingsPanel);
    ops.add("settingsContinue", &SettingsScreen::settingsContinue);
    ops.add("vibrationOnOff", &SettingsScreen::vibrationOnOff);
    ops.add("soundOnOff", &SettingsScreen::soundOnOff);
    ops.add("checkSoundsIcon", &SettingsScreen::checkSoundsIcon);
    ops.add("initVibration", &SettingsScreen::initVibration);
    ops.add("releaseVibration", &SettingsScreen::releaseVibration);
    ops.add("showPrivacyPolicy", &SettingsScreen::showPrivacyPolicy);
    ops.add("SendEmail", &SettingsScreen::SendEmail);
}

void SettingsScreen::showSettingsPanel() {
    PermData& p = *theHub().permData;
    const std::string nick = p.nick;
    Log::debug("---_>" + nick);
    // A missing field throws inside guarded, which leaves only the nick unset as far as this block
    // goes; the icons and the panel are handled outside it.
    guarded("showSettingsPanel", [&] {
        GameObject* fieldObj = settingsNickAreaField.get();
        InputField* field = fieldObj ? fieldObj->getComponent<InputField>() : nullptr;
        if (!field) throw std::runtime_error("no nick field");
        // "Player" is the stand-in name, not one the player chose: offer an empty field.
        field->setText(nick == "Player" ? std::string() : nick);
    });
    checkSoundsIcon();
    // Anything but 1 counts as off, the same reading vibrationOnOff uses.
    show(vibrationOff, p.vibration != 1);
    show(settingsArea, true);
}

void SettingsScreen::closeSettingsPanel() { show(settingsArea, false); }

void SettingsScreen::settingsContinue() {
    guarded("settingsContinue", [&] {
        GameObject* fieldObj = settingsNickAreaField.get();
        InputField* field = fieldObj ? fieldObj->getComponent<InputField>() : nullptr;
        if (!field) throw std::runtime_error("no nick field");
        const std::string text = field->text;
        // An untouched empty field keeps the old nick, while a field holding nothing but spaces
        // passes the check as Empty and does replace it.
        if (!text.empty()) {
            PermData& p = *theHub().permData;
            // The score server's rules: spaces (any of Unicode's) trim to nothing, which the next
            // start turns into "Player"; a nick it would refuse keeps the one the player had.
            text_rules::Checked checked = text_rules::check(text, text_rules::kMaxNickChars);
            if (checked.verdict != text_rules::Verdict::Ok && checked.verdict != text_rules::Verdict::Empty) {
                Log::debug("**Nick not taken: it is too long or holds characters that cannot be shown");
                // Leaves the lambda, not the method, so the panel still closes after a refused
                // nick.
                return;
            }
            const std::string trimmed = std::move(checked.kept);
            p.setNick(trimmed);
            p.setNickEntered();
            // The call is given no name, so the new nick is stored first.
            theHub().networkManager->updateNick();
            Log::debug("**NEW Nick: " + trimmed);
        }
    });
    theHub().settingsScreen->closeSettingsPanel();
}

void SettingsScreen::vibrationOnOff() {
    PermData& p = *theHub().permData;
    if (p.vibration == 1) {
        p.vibrationOff();
        show(vibrationOff, true);
    } else {
        p.vibrationOn();
        show(vibrationOff, false);
    }
}

void SettingsScreen::soundOnOff() {
    PermData& p = *theHub().permData;
    if (p.sound == 1) {
        p.soundsOff();
        show(soundsOff, true);
    } else {
        p.soundsOn();
        show(soundsOff, false);
    }
    theHub().soundManager->playMusicWithControl();
}

// Besides setting the icon, this applies the stored choice again through soundsOn or soundsOff, so
// opening the panel brings the sound state and its icon into line.
void SettingsScreen::checkSoundsIcon() {
    PermData& p = *theHub().permData;
    if (p.sound == 1) {
        p.soundsOn();
        show(soundsOff, false);
    } else {
        p.soundsOff();
        show(soundsOff, true);
    }
}

void SettingsScreen::initVibration() { Log::debug("initVibration"); }

void SettingsScreen::releaseVibration() { Log::debug("releaseVibration"); }

void SettingsScreen::showPrivacyPolicy() { openUrl(buildSettings().privacyPage); }

void SettingsScreen::SendEmail() {
    // The subject is escaped because it holds spaces: it goes out as "Contact%20-%20Zumbrel".
    const std::string url = "mailto:" + buildSettings().supportMail + "?subject=" + MyEscapeURL("Contact - Zumbrel") +
                            "&body=" + MyEscapeURL("");
    openUrl(url);
}

// Works in two passes, and the second can take every "+" for a space because a real plus has
// already become %2B. "a b+c" is "a+b%2Bc" after the first pass and "a%20b%2Bc" after the second.
std::string SettingsScreen::MyEscapeURL(const std::string& url) {
    // Form-style escaping (a space becomes "+", every byte outside the unreserved set becomes
    // %XX), then the "+" of the spaces becomes %20: mail programs read "+" literally.
    std::string escaped;
    // A byte grows to three characters at most, so the first pass needs no further allocation.
    escaped.reserve(url.size() * 3);
    // Unsigned matters for bytes above 127: the two UTF-8 bytes of "é" give %C3%A9, while a
    // negative char would be widened to FFFFFFC3 and cut to %FF by the small buffer.
    for (unsigned char ch : url) {
        const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                                ch == '-' || ch == '_' || ch == '.' || ch == '~';
        if (unreserved) {
            escaped += static_cast<char>(ch);
        } else if (ch == ' ') {
            escaped += '+';
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            escaped += hex;
        }
    }
    std::string out;
    out.reserve(escaped.size() + 8);
    for (char ch : escaped) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

} // namespace zumbrel
