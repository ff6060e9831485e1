#include "game/menu/PanelBehaviours.h"

#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MidTaskManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SkinManager.h"

namespace zumbrel {

namespace {
// Panels are also hidden while the game scene is torn down, after the hub has gone; there is
// no ball to let go then.
PlayerControl* ball() { return hubPresent() ? theHub().playerControl() : nullptr; }

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

void OpenAnim::onEnable() {
    GameObject* obj = gameObject();
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
    auto seq = Tweens::sequence();
    seq->append(Tweens::scaleTo(obj, {scalex + 0.1f, scaley + 0.1f, scalez + 0.1f}, speed));
    seq->append(Tweens::scaleTo(obj, {scalex, scaley, scalez}, speed));
}

void PlayerMoveController::onEnable() {
    guarded("PlayerMoveController", [&] {
        if (PlayerControl* b = ball()) b->movable = false;
        // The scene names the bar "levelStartBar": the rule matches the name in any case.
        if (lowered(gameObject()->name()).find("levelstartbar") != std::string::npos) {
            GlobalVariables& hub = theHub();
            hub.upgradeManager->refreshFuel();
            if (PlayerControl* b = ball()) b->movable = false;
            hub.gameButtonManager->checkInGameGasButton();
        }
    });
}

void GolenPathPanel::onEnable() {
    try {
        // Shown once while the scene is set up, before the hub has collected its managers.
        if (!hubPresent() || !theHub().goldManager) return;
        GoldManager& gold = *theHub().goldManager;
        const bool free = gold.goldenPathFreeDue();
        if (GameObject* b = freeButton.get()) b->setActive(free);
        if (GameObject* b = adButton.get()) b->setActive(!free);
        gold.checkGPTime();
    } catch (const std::exception& e) {
        Log::debug(std::string("GolenPathPanel: ") + e.what());
    }
}

void PlayerMoveController::onDisable() {
    if (!letMoveOnDisable) return;
    try {
        // Another panel still holding the ball (the rate offer over the start bar, or the other
        // way round) keeps it held: the level must not run under a panel.
        if (Scene* s = scene())
            for (PlayerMoveController* other : s->findComponents<PlayerMoveController>(false))
                if (other != this && other->isActiveAndEnabled()) return;
        if (PlayerControl* b = ball()) b->movable = true;
    } catch (const std::exception& e) {
        Log::debug(std::string("PlayerMoveController: ") + e.what());
    }
}

} // namespace zumbrel

// --- entrances and panel rules ---

namespace zumbrel {

namespace {

bool named(const GameObject* obj, const char* part) { return obj->name().find(part) != std::string::npos; }

// Shown, at scale 0 and with nothing else moving it: ready to grow in.
void readyToGrow(GameObject* obj) {
    if (!obj) return;
    Tweens::killTweensOf(obj);
    obj->setActive(true);
    obj->setLocalScale({0, 0, 0});
}

void setScale0(GameObject* obj) {
    if (!obj) return;
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
}

TweenPtr grow(GameObject* obj, float to, float seconds = PanelOpenAnim::kGrow) {
    return Tweens::scaleTo(obj, {to, to, to}, seconds);
}

// The staggered entrance both PanelOpenAnim and OpenDelayer run; the continue button comes at
// `continueAt`, or in the slot after the objects when that is negative.
TweenPtr staggeredEntrance(const std::vector<Ref<GameObject>>& objects, GameObject* continueButton, float continueAt) {
    readyToGrow(continueButton);
    for (const Ref<GameObject>& r : objects) readyToGrow(r.get());
    auto master = Tweens::sequence();
    float at = 0;
    for (const Ref<GameObject>& r : objects) {
        if (GameObject* o = r.get()) master->insert(at, Tweens::sequence()->append(grow(o, 1)));
        at += PanelOpenAnim::kStagger;
    }
    if (continueButton)
        master->insert(continueAt < 0 ? at : continueAt, Tweens::sequence()->append(grow(continueButton, 1)));
    return master;
}

void stop(TweenPtr& running) {
    if (running) running->kill();
    running.reset();
}

} // namespace

void PanelOpenAnim::onEnable() {
    stop(entrance_);
    entrance_ = staggeredEntrance(objects, continueButton.get(), -1);
}

void OpenDelayer::onEnable() {
    stop(entrance_);
    entrance_ = staggeredEntrance(objects, continueButton.get(), continueDelay);
}

void PanelObjectController::delayContinue() {
    GameObject* button = continueButton.get();
    if (!button) return;
    stop(entrance_);
    readyToGrow(button);
    auto seq = Tweens::sequence();
    seq->append(Tweens::scaleTo(button, {0, 0, 0}, butonDelay));
    seq->append(grow(button, 1));
    entrance_ = seq;
}

void PanelObjectController::onEnable() {
    GameObject* self = gameObject();
    if (named(self, "LevelEndBooster3")) {
        theHub().popupController->giftpanel += 1;
        delayContinue();
    }
    if (named(self, "LevelEndBoosterSkin")) delayContinue();
    if (!useGeneric) {
        GlobalVariables& hub = theHub();
        hub_detail::show(hub.gameButtonManager->goldEffect, false);
        hub_detail::show(hub.gameButtonManager->goldEffect2, false);
        hub.midTaskManager->initTask();
    }
    for (const Ref<GameObject>& o : disableOnEnable) hub_detail::show(o, false);
    for (const Ref<GameObject>& o : enableOnEnable) hub_detail::show(o, true);
}

void OpenSkinInit::onEnable() {
    // Shown once while the scene is set up, before the hub has collected its managers.
    if (!hubPresent() || !theHub().skinManager) return;
    theHub().skinManager->initSkin();
}

void MissionController::onEnable() {
    // Shown once while the scene is set up, before the hub has collected its managers.
    if (!hubPresent() || !theHub().missionManager) return;
    theHub().missionManager->initPanel();
}

// --- the level-complete entrances ---

void LevelComp3Anim::onEnable() {
    // Shown once while the scene is set up, before the hub has collected its managers.
    const bool gifts = hubPresent() && theHub().giftpackOn;
    stop(entrance_);
    readyToGrow(continueButton.get());
    for (const Ref<GameObject>* r : {&progressArea, &multiplierPanel, &multiplierButton}) hub_detail::show(*r, gifts);
    if (plus) setScale0(skinProgress.get());
    for (const Ref<GameObject>* r : {&progressArea, &earnedPanel, &multiplierPanel, &multiplierButton}) setScale0(r->get());
    hub_detail::show(cursor, false);
    if (!gifts) {
        if (GameObject* b = continueButton.get()) Tweens::scaleTo(b, {1, 1, 1}, 0);
        if (GameObject* e = earnedPanel.get()) Tweens::scaleTo(e, {0.7f, 0.7f, 0.7f}, 0);
        return;
    }
    const float a = plus ? 0.6f : 0.3f, b = plus ? 0.9f : 0.6f, c = plus ? 1.2f : 0.9f;
    auto master = Tweens::sequence();
    entrance_ = master;
    if (GameObject* p = progressArea.get()) master->insert(0, grow(p, 0.9f));
    if (GameObject* s = skinProgress.get(); s && plus) master->insert(0.3f, grow(s, 1));
    if (GameObject* e = earnedPanel.get()) master->insert(a, grow(e, plus ? 0.7f : 0.9f));
    if (GameObject* m = multiplierPanel.get()) {
        Ref<GameObject> cur = cursor;
        master->insert(b, grow(m, 1)->onComplete([cur] { hub_detail::show(cur, true); }));
    }
    if (GameObject* m = multiplierButton.get()) master->insert(b, grow(m, 1));
    if (GameObject* k = continueButton.get()) master->insert(c, grow(k, 1));
}

void LevelComp4Anim::onEnable() {
    for (const Ref<GameObject>* r : {&earnedVal, &goldIcon, &earnedText, &rankVal, &rankIcon, &rankText, &continueBut})
        setScale0(r->get());
    hub_detail::show(continueBut, true);
    stop(entrance_);
    auto master = Tweens::sequence();
    entrance_ = master;
    for (const Ref<GameObject>* r : {&earnedVal, &goldIcon, &earnedText, &continueBut})
        if (GameObject* o = r->get()) master->insert(0, grow(o, 1));
    for (const Ref<GameObject>* r : {&rankVal, &rankIcon, &rankText})
        if (GameObject* o = r->get()) master->insert(0.3f, grow(o, 1));
    // A count left running from the last showing is stopped; none running is fine too.
    stopRoutine(rankAnimCR);
    rankAnimCR = startRoutine(rankAnim());
}

Routine LevelComp4Anim::rankAnim() {
    // Shown once while the scene is set up, before the hub has collected its managers.
    const int r = hubPresent() && theHub().permData ? theHub().permData->rankVal : 0;
    hub_detail::setText(rankTextVal, "# - ");
    co_await WaitForSeconds(0.3f);
    if (r == 0) {
        hub_detail::setText(rankTextVal, "# - ");
        co_return;
    }
    for (int i = r + 50; i >= r; --i) {
        hub_detail::setText(rankTextVal, "#" + std::to_string(i));
        const int d = i - r;
        co_await WaitForSeconds(d > 9 ? 0.02f : d >= 6 ? 0.1f : 0.3f);
    }
}

// --- particles inside a mask ---

void ParticleMaskController::start() {
    if (GameObject* m = maskObject.get()) maskRect_ = m->getComponent<RectTransform>();
    GameObject* own = particlesObject ? particlesObject.get() : gameObject();
    particles_ = own ? own->getComponent<ParticleBurst>() : nullptr;
}

void ParticleMaskController::update() {
    if (!maskRect_ || !particles_) return;
    Vec3 c[4];
    maskRect_->worldCorners(c);  // bottom-left, top-left, top-right, bottom-right
    const Vec3 p = particles_->gameObject()->position();
    const bool inside = p.x > c[0].x && p.x < c[2].x && p.y > c[0].y && p.y + 0.7f < c[2].y;
    if (inside && !isPlaying) {
        particles_->play();
        isPlaying = true;
    } else if (!inside && isPlaying) {
        particles_->stop();
        isPlaying = false;
    }
}

} // namespace zumbrel
