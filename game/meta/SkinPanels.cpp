/*
 * Fills two skin panels whenever they are enabled. The earn offer draws the skin SkinManager
 * offers at the saved level and records its key there, or switches itself off when it has nothing
 * to draw. The level-end bar starts at SkinManager's previous percent; after short waits a routine
 * counts the number up while update() eases the slider towards the same target. Routine and
 * update() share moving and target: the routine sets them, update() reads them each frame.
 */
#include "game/meta/SkinPanels.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/Smoothing.h"
#include "game/meta/SkinLooks.h"
#include "game/meta/SkinManager.h"
#include "game/core/PermData.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
void showProgressArea(bool shown) {
    if (GameObject* ui = theHub().gameui.get())
        if (GameObject* p = ui->find("progressarea")) p->setActive(shown);
}
Slider* sliderOf(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o ? o->getComponent<Slider>() : nullptr;
}
} // namespace

// A missing offer, a missing look or another standard exception ends in the catch, which switches
// the panel off rather than leaving it half filled. earnedSkin is written last, so a failed offer
// keeps the earlier key.
void SkinEarnAction::onEnable() {
    try {
        SkinManager& skins = *theHub().skinManager;
        const SkinModel* offer = skins.offeredSkin(theHub().permData->savedLevel);
        const SkinLook* look = offer ? findSkinLook(offer->key) : nullptr;
        if (!offer || !look) throw std::logic_error("no skin to offer");
        if (GameObject* img = earnedSkinImg.get()) {
            for (const auto& old : img->children()) GameObject::destroy(old.get());
            paintSkinPicture(*img->scene(), img, *look);
        }
        setText(earnedSkinName, look->title);
        skins.earnedSkin = offer->key;
    } catch (const std::exception& e) {
        Log::debug(std::string("skin offer: ") + e.what());
        gameObject()->setActive(false);
    }
    guarded("skin offer", [] { showProgressArea(false); });
}

namespace {
// The skin bar's share as a player reads it: the number, then the sign ("14%").
std::string percentText(int percent) { return std::to_string(percent) + "%"; }
} // namespace

void SkinProcessManager::onEnable() {
    guarded("skin progress", [&] {
        SkinManager& skins = *theHub().skinManager;
        Time::timeScale = 1;
        // With the default countSpeed this is 0.02 * 400 = 8. It overwrites any velocityFactor set
        // from outside, so countSpeed governs both the count and the easing.
        velocityFactor = countSpeed * 400;
        skins.setCurrentTarget();
        moving = false;
        velocity_ = 0;
        if (Slider* s = sliderOf(skins.skinSlider)) s->setValue(static_cast<float>(skins.previousPercent) / 100.0f);
        setText(skins.percentText, percentText(skins.previousPercent));
        waitAndDo(0.4f, [this] {
            if (countCR.running()) stopRoutine(countCR);
            countCR = startRoutine(countingProcess());
        });
    });
}

void SkinProcessManager::onDisable() { moving = false; }

Routine SkinProcessManager::countingProcess() {
    SkinManager& skins = *theHub().skinManager;
    const int p = skins.previousPercent, t = skins.targetPercent;
    Log::debug("previousPercent: " + std::to_string(p) + " targetPercent: " + std::to_string(t));
    co_await WaitForSeconds(0.3f);
    target = static_cast<float>(t) / 100.0f;
    moving = true;
    if (p == 0) {
        setText(skins.percentText, percentText(0));
        moving = false;
        co_return;
    }
    // From 10 to 14 this writes five numbers, 10% to 14%, 0.02 s apart by default.
    for (int i = p; i <= t; ++i) {
        setText(skins.percentText, percentText(i));
        co_await WaitForSeconds(countSpeed);
    }
    moving = false;
    // The easing may still be short of the target when the count ends, so the bar is put exactly
    // on it.
    if (Slider* s = sliderOf(skins.skinSlider)) s->setValue(target);
}

void SkinProcessManager::update() {
    if (!moving) return;
    Slider* s = sliderOf(theHub().skinManager->skinSlider);
    if (!s) return;
    // velocity_ carries over from frame to frame; onEnable() zeroes it so a new run doesn't
    // inherit the last one's speed.
    s->setValue(smoothDamp(s->value, target, velocity_, velocityFactor * Time::deltaTime, Time::deltaTime));
}

} // namespace zumbrel
