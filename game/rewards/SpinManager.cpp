#include "game/rewards/SpinManager.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/ScreenOverlap.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PopMarker.h"
#include "game/level/LevelGenerator.h"
#include "game/core/RemoteDataManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "game/gameplay/GoldManager.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

// The lists in the order they are tested; the first with a segment under the arrow decides.
enum List { kBooster2x, k1x, k2xNew, k3x, k300, k400, k500, k4x, k5x, kLists };
[[maybe_unused]] const char* const kListNames[kLists] = {"2x", "1x", "2xNew", "3x", "300", "400", "500", "4x", "5x"};
// The kind modifyGold is given per list: 2 is a booster segment on a booster wheel.
constexpr int kKinds[kLists] = {2, 1, 1, 3, 3, 4, 5, 4, 5};

// A booster segment's reward, by its object's name.
RewardedPlacement boosterReward(const std::string& name) {
    if (name.find("musta") != std::string::npos) return RewardedPlacement::levelEndMallet;
    if (name.find("spear") != std::string::npos) return RewardedPlacement::levelEndTwinSpear;
    return RewardedPlacement::levelEndGas;  // "protector" gives fuel, not a protector
}

// The gold wheel outside play pays its amount, closes its panel and leads on: where the wheel
// was decides the way (it is read before its panel is hidden).
void payWheel(int amount, const SpinManager::Hooks& hooks) {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    hub.goldManager->increaseGold(amount);
    LevelGenerator& gen = *hub.levelGenerator;
    const bool fromRetry = showing(gen.retryPanel) || showing(hub.retryPanel);
    show(gen.levelCompPanelWheel, false);
    show(gen.retryPanel, false);
    hub.showGoldEffect();
    // On the hub, which stays active: the wheel's own panel has just gone.
    hub.adPolicy->WaitAndDo(1.8f, [fromRetry, hooks] {
        if (fromRetry) {
            callHook(hooks.retryAfterWheel, "SpinManager.retryAfterWheel");
        } else {
            callHook(hooks.giftAfterWheel, "SpinManager.giftAfterWheel");
        }
    });
}

// The wheel during play pays its amount and closes the menu's spinner.
void payWheelInGame(int amount, const SpinManager::Hooks& hooks) {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    hub.goldManager->increaseGold(amount);
    callHook(hooks.closeMenuWheel, "SpinManager.closeMenuWheel");
    hub.showGoldEffect();
}
} // namespace

void SpinManager::awake() {
    Operations<SpinManager> ops("SpinManager", this);
    // Every wheel registers the same entry: a claim goes to the wheel that is shown.
    ops.add("claim", [this] {
        if (SpinManager* w = shownWheel(gameObject()->scene())) w->claim();
    });
}

void SpinManager::onEnable() {
    speed = 12;
    movable = true;
    claimed = false;
    isBooster = false;
    shownSegment_ = Ref<GameObject>();
    shownList_ = -1;
    if (GameObject* arrow = spinner.get()) Tweens::killTweensOf(arrow);
}

void SpinManager::update() {
    if (!movable) return;
    if (GameObject* arrow = spinner.get())
        arrow->setLocalRotation(arrow->localRotation() - 45.0f * speed * Time::deltaTime);
    // Every frame: at 540 degrees a second a text kept for 0.05 s lags the arrow by a segment,
    // and the finger lands on what the button shows.
    checkCollider(0);
}

SpinManager::Hit SpinManager::underArrow() const {
    GameObject* tip = ownCollider.get();
    if (!tip) return {};
    const std::vector<Ref<GameObject>>* lists[kLists] = {&collider2x, &collider1x, &collider2xNew,
                                                         &collider3x, &collider300, &collider400,
                                                         &collider500, &collider4x, &collider5x};
    for (int l = 0; l < kLists; ++l)
        for (const Ref<GameObject>& s : *lists[l])
            if (GameObject* seg = s.get(); seg && seg->activeInHierarchy() && boxesOverlap(tip, seg)) return {seg, l};
    return {};
}

int SpinManager::amountOf(const Hit& hit) const {
    const int e = levelEndEarn;
    const int c = isRetry ? 10 : e;
    switch (hit.list) {
    case kBooster2x: return isRetry ? 20 : 2 * e;
    case k1x: return istisna ? c * istisna100Val : c;
    case k2xNew: return istisna ? c * istisna200Val : 2 * c;
    case k3x: return istisna ? c * istisnaVal : 3 * c;
    case k300: return 300;
    case k400: return 400;
    case k500: return 500;
    case k4x: return isRetry ? 40 : 4 * e;
    case k5x: return 5 * e;
    default: return 100;
    }
}

int SpinManager::checkCollider(int withControl) {
    if (withControl) {
        if (Time::time - anOldTime <= 0.05) return 100;
        anOldTime = Time::time;
    }
    const Hit hit = underArrow();
    if (!hit.segment) return 100;
    const int amount = amountOf(hit);
    if (hit.list == kBooster2x) {
        currentRewardLevelEnd = boosterReward(hit.segment->name());
        for (size_t i = 0; i < collider2x.size() && i < boosterTitles.size(); ++i)
            if (collider2x[i].get() == hit.segment) setText(boosterText, boosterTitles[i]);
    }
    setText(claimTextTM, std::to_string(amount));
    modifyGold(kKinds[hit.list]);
    shownSegment_ = hit.segment;
    shownList_ = hit.list;
    shownAmount_ = amount;
    return amount;
}

void SpinManager::modifyGold(int kind) {
    isBooster = v2 && kind == 2;
    show(boosterText, isBooster);
    show(goldIcon, !isBooster);
    show(claimTextTM, !isBooster);
}

std::string SpinManager::segmentUnderArrow() const {
    const Hit hit = underArrow();
    if (!hit.segment) return "";
    return hit.list == kBooster2x ? hit.segment->name() : std::to_string(amountOf(hit));
}

SpinManager* SpinManager::shownWheel(Scene* scene) {
    if (!scene) return nullptr;
    for (SpinManager* w : scene->findComponents<SpinManager>(false))
        if (w->gameObject()->activeInHierarchy()) return w;
    return nullptr;
}

void SpinManager::claim() {
    // A second tap on a stopped wheel would ask for a second ad for the same spin.
    if (claimed) return;
    // The claim pays what its button shows when the finger lands; only a wheel that has shown
    // nothing yet reads the segment under the arrow now.
    GameObject* shown = shownSegment_.get();
    const Hit hit = shown ? Hit{shown, shownList_} : underArrow();
    const int first = shown ? shownAmount_ : checkCollider(0);
    Log::debug("CLAIMED! " + std::to_string(first));
    GlobalVariables& hub = theHub();
    if (!hub.adPolicy->isRewardedReady()) {
        popInAndOut(nofillAlert.get(), 0.7f);
        return;  // the arrow keeps turning
    }
    guarded("rewarded_spinner", [&] {
        const char* where = "rewarded_spinner_other";
        if (showing(callHook(hooks.menuWheelPanel, "SpinManager.menuWheelPanel"))) where = "rewarded_spinner_main";
        else if (showing(hub.levelGenerator->levelCompPanel2Wheel)) where = "rewarded_spinner_levelend";
        else if (showing(hub.levelGenerator->retryPanel)) where = "rewarded_spinner_fail";
        Analytics::logEvent(where);
    });
    movable = false;
    claimed = true;
    easeToSegment(hit.segment);
    waitAndStartTrigger(first);
}

void SpinManager::waitAndStartTrigger(int val) {
    RewardedPlacement placement = stayInGame ? RewardedPlacement::inGameSpinner : RewardedPlacement::spinner;
    if (v2 && isBooster) placement = currentRewardLevelEnd;
    startRoutine(claimProcess(val, placement));
}

Routine SpinManager::claimProcess(int amount, RewardedPlacement placement) {
    co_await WaitForSeconds(0.4f);
    GlobalVariables& hub = theHub();
    claimedAmount = amount;
    std::function<void()> pay;
    if (v2 && isBooster) {
        hub.currentRewardLevelEnd = placement;
        pay = [] { theHub().claimLevelEndBoosterAfterReward(); };
    } else if (placement == RewardedPlacement::inGameSpinner) {
        pay = [amount, h = hooks] { payWheelInGame(amount, h); };
    } else {
        pay = [amount, h = hooks] { payWheel(amount, h); };
    }
    hub.adPolicy->showRewarded(placement, std::move(pay));
    co_await WaitForSeconds(0.4f);
    // Only the menu's wheel sits on the menu spinner; closing it elsewhere would bring the
    // level start bar up over a level's end.
    GameObject* menuWheel = callHook(hooks.menuWheelPanel, "SpinManager.menuWheelPanel");
    if (showing(menuWheel) && gameObject()->isChildOf(menuWheel)) callHook(hooks.closeMenuWheel, "SpinManager.closeMenuWheel");
}

// The arrow settles on the middle of the segment that pays, so what the player sees is what
// they get even when it stopped on a border.
void SpinManager::easeToSegment(GameObject* segment) {
    GameObject* arrow = spinner.get();
    if (!arrow || !segment) return;
    const Vec3 p = segment->localPosition();
    auto* rt = segment->getComponent<RectTransform>();
    const Vec2 at = rt ? rt->anchoredPosition + Vec2(p.x, p.y) : Vec2(p.x, p.y);
    if (at.x == 0 && at.y == 0) return;
    // The arrow points up at rotation 0; rotation turns counter-clockwise.
    float target = -std::atan2(at.x, at.y) * 180.0f / 3.14159265f;
    const float now = arrow->localRotation();
    while (target > now) target -= 360.0f;
    while (target < now - 360.0f) target += 360.0f;
    if (now - target > 180.0f) target += 360.0f;  // the short way
    Tweens::rotateTo(arrow, target, 0.35f)->setEase(Ease::OutCubic);
}

void MainWheelController::onEnable() {
    using RDM = RemoteDataManager;
    const int max = RDM::getData("mainwheelmax"), s1 = RDM::getData("spinner1"), s2 = RDM::getData("spinner2");
    const int wheelSpeed = RDM::getData("mainwheelspeed");
    setText(maxRewardText, std::to_string(max * 100));
    for (const Ref<GameObject>& t : reward200Txt) setText(t, std::to_string(s2 * 100));
    for (const Ref<GameObject>& t : reward100Txt) setText(t, std::to_string(s1 * 100));
    GameObject* w = wheel.get();
    SpinManager* spin = w ? w->getComponent<SpinManager>() : nullptr;
    if (!spin) return;
    spin->istisna200Val = s2;
    spin->istisna100Val = s1;
    spin->istisnaVal = max;
    spin->istisna = true;
    spin->speed = static_cast<float>(wheelSpeed);
}

} // namespace zumbrel
