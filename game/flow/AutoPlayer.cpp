#include "game/flow/AutoPlayer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameServices.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/core/GlobalVariables.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/AreaManager.h"
#include "game/level/LevelGenerator.h"
#include "game/gameplay/ArmorManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MissionManager.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/LevelEndPanels.h"

namespace zumbrel {

namespace {
// What a flick of full power gives the ball: a 40000 force over one 1 ms step.
float fullSpeed(const Rigidbody2D* rb) { return 40000.0f * 0.001f / (rb ? rb->mass() : 1.0f); }
// A spear for the level costs 6000 gold; a thrifty player buys one only with twice that.
constexpr int kBoosterBudget = 12000;
// The recovery timer's steps before a life comes back (PlayerControl::setLifeEffect).
constexpr int kRecoverSteps = 4;
} // namespace

AutoPlayer* AutoPlayer::setEnabled(Scene& scene, bool enabled) {
    GlobalVariables& hub = theHub();
    if (hub.scene() != &scene) {
        Log::debug("AutoPlayer: no game hub in this scene");
        return nullptr;
    }
    auto* player = hub.gameObject()->getComponent<AutoPlayer>();
    if (!player) {
        if (!enabled) return nullptr;
        player = hub.gameObject()->addComponent<AutoPlayer>();
    }
    player->Component::setEnabled(enabled);
    Log::debug(std::string("AutoPlayer ") + (enabled ? "on" : "off"));
    return player;
}

bool AutoPlayer::isEnabled(const Scene& scene) {
    GlobalVariables& hub = theHub();
    if (hub.scene() != &scene) return false;
    auto* player = hub.gameObject()->getComponent<AutoPlayer>();
    return player && player->enabled();
}

void AutoPlayer::onDisable() {
    // Never leave a finger on the screen, and never finish a half-made drag: the finger comes
    // up where it went down, which is open screen for a flick (no launch) and the button itself
    // for a tap.
    if (phase_ != Phase::Idle) Input::releaseAt(pressAt_);
    phase_ = Phase::Idle;
}

Vec2 AutoPlayer::aimVelocity(Vec2 from, Vec2 to, float speed, float gravity) {
    const Vec2 d = to - from;
    const float x = std::fabs(d.x), y = d.y;
    const float s2 = speed * speed;
    const float disc = s2 * s2 - gravity * (gravity * x * x + 2.0f * y * s2);
    if (disc < 0 || x < 1e-3f) {
        // Out of reach, or straight above or below: aim straight at it.
        return d.normalized() * speed;
    }
    const float theta = std::atan2(s2 - std::sqrt(disc), gravity * x);
    return {std::cos(theta) * speed * (d.x < 0 ? -1.0f : 1.0f), std::sin(theta) * speed};
}

GameObject* AutoPlayer::nearestEnemy(Vec2 from) const {
    GlobalVariables& hub = theHub();
    GameObject* area = hub.currentArea.get();
    auto* manager = area ? area->getComponent<AreaManager>() : nullptr;
    if (!manager) return nullptr;
    GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& e : manager->enemies) {
        GameObject* o = e.get();
        if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
        const float d = Vec2::distance(from, o->position().xy());
        if (d < bestD) {
            bestD = d;
            best = o;
        }
    }
    return best;
}

GameObject* AutoPlayer::nearestCollectable(Vec2 from) const {
    // A dropped item close by is worth a flick before the next enemy, as it drifts away.
    constexpr float kReach = 7.0f;
    GlobalVariables& hub = theHub();
    GameObject* box = hub.levelGenerator ? hub.levelGenerator->spawnAreaBullets.get() : nullptr;
    if (!box) return nullptr;
    GameObject* best = nullptr;
    float bestD = kReach;
    for (const auto& child : box->children()) {
        GameObject* o = child.get();
        if (!o->compareTag("collectable") || o->destroyPending() || !o->activeInHierarchy()) continue;
        const float d = Vec2::distance(from, o->position().xy());
        if (d < bestD) {
            bestD = d;
            best = o;
        }
    }
    return best;
}

bool AutoPlayer::findThreat(Vec2 ball, Vec2 ballVelocity, Vec2& away) {
    GlobalVariables& hub = theHub();
    GameObject* box = hub.levelGenerator ? hub.levelGenerator->spawnAreaBullets.get() : nullptr;
    if (!box) return false;
    float soonest = dodgeHorizon;
    bool found = false;
    std::unordered_map<const GameObject*, double> seen;
    for (const auto& child : box->children()) {
        auto* b = child->getComponent<BulletMover>();
        if (!b || child->destroyPending()) continue;
        if (human) {
            // A player answers only what is on screen, and only once it has been seen a moment.
            if (!onScreen(child->position().xy())) continue;
            auto it = seenAt_.find(child.get());
            const double first = it == seenAt_.end() ? Time::time : it->second;
            seen[child.get()] = first;
            if (Time::time - first < reactionTime) continue;
        }
        // Relative to the ball: a falling ball runs into bullets that would miss a still one.
        const Vec2 u = b->direction.xy() * b->speed - ballVelocity;
        const float uu = u.lengthSquared();
        if (uu < 1e-6f) continue;
        const Vec2 r = child->position().xy() - ball;
        const float t = -Vec2::dot(r, u) / uu;
        if (t < 0 || t > soonest) continue;
        const Vec2 miss = r + u * t;
        if (miss.length() > dodgeMiss) continue;
        soonest = t;
        found = true;
        // Step to the side the bullet passes farther from, and a little up.
        Vec2 side{-u.y, u.x};
        side = side.normalized();
        if (Vec2::dot(side, miss) > 0) side = -side;
        away = (side + Vec2(0, 0.35f)).normalized();
    }
    if (human) seenAt_ = std::move(seen);
    return found;
}

void AutoPlayer::queueFlick(Vec2 velocity) {
    GlobalVariables& hub = theHub();
    Camera* cam = Camera::main(scene());
    GameObject* ball = hub.player.get();
    if (!cam || !ball) return;
    auto* rb = ball->getComponent<Rigidbody2D>();
    // The force grows with the drag in reference pixels up to full power at 130; drag farther
    // than that only to steer precisely.
    const float full = fullSpeed(rb);
    const float speed = std::min(velocity.length(), full);
    if (speed < 1e-3f) return;
    float refDrag = speed >= full * 0.999f ? 400.0f : PlayerControl::kFullPowerDrag * speed / full;
    if (human) {
        // A finger neither aims nor judges power exactly.
        const float turn = Random::global().rangeFloat(-aimNoiseDegrees, aimNoiseDegrees) * 3.14159265f / 180.0f;
        const float c = std::cos(turn), sn = std::sin(turn);
        velocity = {velocity.x * c - velocity.y * sn, velocity.x * sn + velocity.y * c};
        refDrag *= 1.0f + Random::global().rangeFloat(-powerNoise, powerNoise);
    }
    const float toWindow = static_cast<float>(Input::screenWidth()) / PlayerControl::kReferenceWidth;
    pressAt_ = cam->worldToScreen(ball->position());
    // A press on a button would not be a flick: press on open screen instead.
    if (UISystem::hitAt(*scene(), pressAt_))
        pressAt_ = {Input::screenWidth() * 0.5f, Input::screenHeight() * 0.35f};
    dragTo_ = pressAt_ + velocity.normalized() * (refDrag * toWindow);
    Input::pressAt(pressAt_);
    phase_ = Phase::Pressed;
}

bool AutoPlayer::onScreen(Vec2 world) const {
    Camera* cam = Camera::main(scene());
    if (!cam) return false;
    const Vec2 p = cam->worldToScreen({world.x, world.y, 0});
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Input::screenWidth()) &&
           p.y <= static_cast<float>(Input::screenHeight());
}

bool AutoPlayer::tapAdClose() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->ads || !p->ads->overlay()) return false;
    // As a player closes an ad: by its X, once it shows. Without an ad view on screen (a scene
    // that draws none), the ad is closed the way the device's back gesture would.
    GameObject* close = scene()->find("adClose");
    if (!close) {
        p->ads->closeShown();
        return true;
    }
    if (phase_ == Phase::Idle) tap(close);
    return true;
}

void AutoPlayer::noteLevelEnd() {
    GlobalVariables& hub = theHub();
    const int state = hub.currentState;
    if (state != lastState_) {
        if (state == GlobalVariables::STATE_LEVEL_FINISHED) levelsWon += 1;
        if (state == GlobalVariables::STATE_GAME_OVER) {
            if (lossLevel_ != hub.level) {
                lossLevel_ = hub.level;
                lossesHere_ = 0;
            }
            lossesHere_ += 1;
            PlayerControl* control = hub.playerControl();
            killedBy[control && !control->lastKilledBy.empty() ? control->lastKilledBy : "unknown"] += 1;
        }
        lastState_ = state;
    }
}

nlohmann::json AutoPlayer::report() const {
    return {{"human", human},         {"flicks", flicks},       {"dodges", dodges},
            {"retries", retries},     {"taps", taps},           {"levelsWon", levelsWon},
            {"killedBy", killedBy},   {"economy", economy},     {"goldSpent", goldSpent},
            {"bought", bought},       {"missionsClaimed", missionsClaimed}};
}

bool AutoPlayer::tap(GameObject* obj) {
    if (!obj || !obj->activeInHierarchy() || obj->destroyPending()) return false;
    auto* button = obj->getComponent<Button>();
    auto* rt = obj->getComponent<RectTransform>();
    if (!button || !rt || !button->interactable || !button->enabled()) return false;
    // Still growing in: a player waits for it.
    if (obj->localScale().x < 0.99f) return false;
    const Vec2 at = rt->screenRect().center();
    // Only what a finger can reach: the button itself on top at its centre.
    if (UISystem::buttonAt(*scene(), at) != button) return false;
    pressAt_ = dragTo_ = at;
    Input::pressAt(at);
    phase_ = Phase::Pressed;
    taps += 1;
    Log::debug("AutoPlayer: taps " + obj->path());
    return true;
}

void AutoPlayer::findWayButtons() {
    // The panels are built with the scene, so their buttons are looked up once, not every frame.
    GlobalVariables& hub = theHub();
    Scene* s = scene();
    wayButtons_.clear();
    retryButtons_.clear();
    raceButtons_.clear();
    GameObject* rate = hub.consentRateDialogs ? hub.consentRateDialogs->rateUsPanel.get() : nullptr;
    rateClose_ = rate ? rate->findDeep("closeRateUs") : nullptr;
    // A race is entered by its RACE button (a ticket race with no ticket asks for one by video),
    // staying or not: it leads into a level, not on from one.
    for (const char* name : {"raceButtonFree", "raceButtonTicket", "adButton"})
        for (GameObject* o : s->findAllByName(name)) raceButtons_.emplace_back(o);
    // The world-rank panels that come after a level are closed by their X, as a player who
    // only wants to play on would; the upgrade screen offered between two levels goes on by its
    // NEXT LEVEL; a finished collection's reward is claimed.
    for (const char* name : {"giftPackloseitButton", "continueButton", "loseSkinButton", "StartButtonNL",
                             "closeNickArea", "closeScoreBoardArea", "collectRewardClaim"})
        for (GameObject* o : s->findAllByName(name)) {
            const std::string path = o->path();
            // The rate offer's own green button leads to the store, not on: only its X is.
            if (rate && path.find(rate->path()) == 0) continue;
            wayButtons_.emplace_back(o);
            if (path.find("retryPanel") != std::string::npos) retryButtons_.emplace_back(o);
        }
    waysFound_ = true;
}

bool AutoPlayer::tapWayOn() {
    GlobalVariables& hub = theHub();
    if (!waysFound_) findWayButtons();
    std::vector<GameObject*> ways;
    for (const Ref<GameObject>& o : raceButtons_) ways.push_back(o.get());
    if (!playSession) {
        // Staying at the level end, the player still retries a lost level by its RETRY.
        if (hub.currentState == GlobalVariables::STATE_GAME_OVER)
            for (const Ref<GameObject>& o : retryButtons_) ways.push_back(o.get());
    } else {
        GameObject* rate = hub.consentRateDialogs ? hub.consentRateDialogs->rateUsPanel.get() : nullptr;
        if (rate && rate->activeInHierarchy()) ways.push_back(rateClose_.get());
        for (const Ref<GameObject>& o : wayButtons_) ways.push_back(o.get());
        if (GameObject* bar = hub.levelStartBar.get(); bar && bar->activeInHierarchy())
            ways.push_back(bar->find("startButton"));
    }
    bool any = false;
    for (GameObject* o : ways) any = any || (o && o->activeInHierarchy());
    if (!any) {
        wayOnSince_ = -1;
        return false;
    }
    if (wayOnSince_ < 0) wayOnSince_ = Time::realtimeSinceStartup;
    if (Time::realtimeSinceStartup - wayOnSince_ < tapDelay) return false;
    // A finger tries twice a second, not every frame: each try hit-tests the whole UI.
    if (Time::realtimeSinceStartup - lastTapTry_ < kTapRetrySeconds) return false;
    lastTapTry_ = Time::realtimeSinceStartup;
    for (GameObject* o : ways)
        if (tap(o)) {
            wayOnSince_ = -1;
            if (hub.currentState == GlobalVariables::STATE_GAME_OVER) retries += 1;
            return true;
        }
    return false;
}

bool AutoPlayer::startFromMenu() {
    GlobalVariables& hub = theHub();
    if (currentScreen(*scene()) != "menu") {
        menuSince_ = -1;
        return false;
    }
    // The menu shows a moment (and its buttons grow in) before a player's finger comes.
    if (menuSince_ < 0) menuSince_ = Time::realtimeSinceStartup;
    if (Time::realtimeSinceStartup - menuSince_ < tapDelay || phase_ != Phase::Idle) return true;
    if (Time::realtimeSinceStartup - lastTapTry_ < kTapRetrySeconds) return true;
    lastTapTry_ = Time::realtimeSinceStartup;
    // A completed mission is claimed first: TASKS, then CLAIM in its panel.
    if (MissionManager* m = hub.missionManager.get()) {
        GameObject* panel = m->missionPanel.get();
        if (panel && panel->activeInHierarchy()) {
            const bool done = m->isCompleted();
            if (tap(done ? m->claimButton.get() : m->gotItButton.get()) && done) missionsClaimed += 1;
            return true;
        }
        if (m->isCompleted() && tap(m->missionButton.get())) return true;
    }
    if (!tap(hub.normalStartButton.get())) tap(hub.tapToStartButton.get());
    return true;
}

bool AutoPlayer::leaveForMission() {
    GlobalVariables& hub = theHub();
    MissionManager* m = hub.missionManager.get();
    if (!m || !m->isCompleted() || !hub.gameButtonManager) return false;
    // Once a level: a claim that did not take must not send the player to and fro for good.
    if (missionLevel_ == hub.level) return false;
    missionLevel_ = hub.level;
    Log::debug("AutoPlayer: a mission is done; to the menu to claim it");
    hub.gameButtonManager->backToMenu(true);
    return true;
}

void AutoPlayer::spendAtLevelStart() {
    GlobalVariables& hub = theHub();
    if (!economy || shoppedLevel_ == hub.level || !hub.permData || !hub.upgradeManager || !hub.armorManager) return;
    shoppedLevel_ = hub.level;
    UpgradeManager& u = *hub.upgradeManager;
    auto spend = [&](const char* what, auto&& buy) {
        const int64_t before = hub.permData->gold;
        buy();
        const int64_t paid = before - hub.permData->gold;
        if (paid <= 0) return;
        goldSpent += static_cast<int>(paid);
        bought[what] += 1;
        Log::debug(std::string("AutoPlayer: bought ") + what + " for " + std::to_string(paid) + " gold");
    };
    // The next armor, when the gold covers it and two refills besides.
    if (Armor* next = hub.armorManager->getArmor(u.currentCharLevel + 1);
        next && hub.permData->gold >= next->price + 2 * u.fuelPrice)
        spend("armor", [&] { u.upgradeNormal(); });
    // The armor runs on fuel: refill a nearly dry tank when no can is left on the shelf.
    if (u.currentCharLevel > 1 && u.currentFuel < 40 && u.fuelCans == 0 && hub.permData->gold >= u.fuelPrice)
        spend("fuel", [&] { u.purchaseFuel(); });
}

void AutoPlayer::buyBoosterForAWall() {
    GlobalVariables& hub = theHub();
    if (!economy || !hub.permData || !hub.boosterShop) return;
    if (lossLevel_ != hub.level || lossesHere_ < 2 || boosterLevel_ == hub.level) return;
    if (hub.permData->gold < kBoosterBudget) return;
    boosterLevel_ = hub.level;
    const int64_t before = hub.permData->gold;
    hub.boosterShop->buySpearWithGold();
    const int64_t paid = before - hub.permData->gold;
    if (paid > 0) {
        goldSpent += static_cast<int>(paid);
        bought["booster"] += 1;
        Log::debug("AutoPlayer: a spear for level " + std::to_string(hub.level) + ", lost " +
                   std::to_string(lossesHere_) + " times");
    }
}

void AutoPlayer::update() {
    GlobalVariables& hub = theHub();
    if (phase_ == Phase::Pressed) {
        Input::moveTo(dragTo_);
        phase_ = Phase::Dragged;
        return;
    }
    if (phase_ == Phase::Dragged) {
        Input::releaseAt(dragTo_);
        phase_ = Phase::Idle;
        lastFlick_ = Time::time;
        return;
    }
    noteLevelEnd();
    // An ad over the game is closed as a player would close it.
    if (tapAdClose()) return;
    // At a level's start bar: a finished mission is claimed first (economy), then the shopping.
    if (GameObject* bar = hub.levelStartBar.get(); bar && bar->activeInHierarchy()) {
        if (playSession && economy && leaveForMission()) return;
        spendAtLevelStart();
    }
    if (tapWayOn()) return;
    // A way on is showing but cannot be tapped yet (growing in, covered): wait for it.
    if (wayOnSince_ >= 0) return;
    if (playSession && startFromMenu()) return;
    // The level start bar covers the bottom of the screen: start as a player would, with START.
    if (GameObject* bar = hub.levelStartBar.get(); bar && bar->activeInHierarchy() && hub.gameButtonManager) {
        hub.gameButtonManager->closeLevelStartBarWithLevelUsage();
        return;
    }
    GameObject* ball = hub.player.get();
    if (hub.currentState != GlobalVariables::STATE_GAME_OVER) lostAt_ = -1;
    if (hub.currentState == GlobalVariables::STATE_GAME_OVER && retryOnLoss) {
        // As a player would: the loss shows a moment (and the camera shake ends) first.
        if (lostAt_ < 0) lostAt_ = Time::realtimeSinceStartup;
        // In a session the retry panel's own RETRY is tapped (above), interstitial and all; the
        // direct retry is only the way out when no panel with a retry has come for a while.
        if (Time::realtimeSinceStartup - lostAt_ < kRetryButtonWait) return;
        Log::debug("AutoPlayer: no retry button came; retrying directly");
        lostAt_ = -1;
        retries += 1;
        Log::debug("AutoPlayer: retrying level " + std::to_string(hub.level));
        // No retry panel came (a scene without one): retry as its RETRY would.
        if (hub.levelEndPanels) {
            hub.levelEndPanels->retry(0);
        } else {
            if (ball) ball->setActive(true);
            hub.retry();
        }
        lastFlick_ = Time::time;
        return;
    }
    if (hub.currentState != GlobalVariables::STATE_GAMING || !ball || !ball->activeInHierarchy()) return;
    PlayerControl* control = hub.playerControl();
    auto* rb = ball->getComponent<Rigidbody2D>();
    if (!control || !control->movable || !rb) return;

    buyBoosterForAWall();
    const Vec2 at = ball->position().xy();
    Vec2 away;
    if (Time::time - lastFlick_ > (human ? reactionTime : 0.08) && findThreat(at, rb->velocity(), away)) {
        dodges += 1;
        queueFlick(away * (fullSpeed(rb) * 0.6f));
        return;
    }
    // Flick at the top of the arc or on the way down, not while still rising fast.
    if (Time::time - lastFlick_ < flickInterval || rb->velocity().y > 3.0f) return;
    const float g = 9.81f * rb->gravityScale();
    Vec2 v;
    GameObject* enemy = nearestCollectable(at);
    if (!enemy) enemy = nearestEnemy(at);
    if (enemy) {
        const Vec2 to = enemy->position().xy();
        const Vec2 d = to - at;
        // A lively arc, not the gentlest: less time in the line of fire, and enough pace to
        // count as a hit. Bosses get everything.
        const float minSpeed = std::sqrt(std::max(0.0f, g * (d.y + d.length())));
        const bool boss = enemy->tag().find("boss") != std::string::npos;
        const float speed = boss ? fullSpeed(rb) : std::clamp(minSpeed * 1.5f + 6.0f, 16.0f, fullSpeed(rb));
        v = aimVelocity(at, to, speed, g);
    } else {
        // The way up is open: a hurt ball heals first (a step every few seconds) rather than
        // climbing into the next guns with one hit left.
        // (A race has no life to heal: the ball races on.)
        // Above level 20 the heal is too slow to wait for: the ball climbs on.
        const bool healSoon = kRecoverSteps * PlayerControl::recoverStepSeconds(hub.level) <= healWaitLimit;
        if (control->life < 2 && healSoon && hub.levelUpY >= 5000.0f && !level_play::inRace()) return;
        v = {0, fullSpeed(rb)};
    }
    flicks += 1;
    queueFlick(v);
}

} // namespace zumbrel
