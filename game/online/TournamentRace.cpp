/*
 * Drives a race from the race button to its prize. raceButtonAction checks the entry, prepares the
 * level, freezes the racers and starts the countdown; when that reaches zero the racers are
 * released and a routine measures the player's place until endOfRace is set. endOfRaceProcess
 * turns the last place into reward and racePoint and credits the points, while the gold waits for
 * noThanksButton, which the doubled claim also ends in. The countdown and place routines are held
 * in handles so that a new race or resetProcess can stop them.
 */
#include "game/online/TournamentRace.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Operations.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/CamMover.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/online/InternetManager.h"
#include "game/online/NameGenerator.h"
#include "game/online/NetworkManager.h"
#include "game/online/OpponentController.h"
#include "game/online/TournamentManager.h"
#include "game/online/TournamentProgress.h"
#include "game/online/TournamentSteps.h"
#include "game/services/SoundManager.h"
#include "platform/Store.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
using namespace tournament_steps;

// Seconds between two measures of the player's place, so five a second.
constexpr float kPlacePeriod = 0.2f;

// The armor goes off for a race and back on after it; its button may be missing in small scenes.
void refreshArmorButton() {
    const std::function<void()>& armorButtonChanged = theHub().tournamentManager->hooks.armorButtonChanged;
    try {
        callHook(armorButtonChanged, "TournamentManager.armorButtonChanged");
    } catch (const std::exception&) {
        // The armor button is a convenience of the menu; a race runs without it. A hook nobody
        // plugged in is a broken set-up, not a missing button: that one is not swallowed.
        if (!armorButtonChanged) throw;
    }
}

// The hooks are plugged into TournamentManager, so this class reaches them through the hub and
// keeps none of its own.
TournamentManager::Hooks& menuHooks() { return theHub().tournamentManager->hooks; }

Store* store() { return GameServices::store; }

Rigidbody2D* bodyOf(GameObject* obj) { return obj ? obj->getComponent<Rigidbody2D>() : nullptr; }

// Call it after moving the object: a trail is drawn through past positions, so a jump to a start
// or spawn point would otherwise leave a streak across the level.
void clearTrailOf(GameObject* obj) {
    if (!obj) return;
    if (auto* t = obj->getComponent<TrailRenderer>()) t->clear();
}

} // namespace

// The operations are registered under "TournamentManager", not under this class's own name, so the
// strings have to stay as they are when the class or a method is renamed.
void TournamentRace::awake() {
    Operations<TournamentRace> ops("TournamentManager", this);
    ops.add("raceButtonAction", &TournamentRace::raceButtonAction);
    ops.add("raceButtonActionAds", &TournamentRace::raceButtonActionAds);
    ops.add("noThanksButton", &TournamentRace::noThanksButton);
    ops.add("reward2xButton", &TournamentRace::reward2xButton);
    ops.add("cancelRace", &TournamentRace::cancelRace);
    ops.add("resetProcess", &TournamentRace::resetProcess);
}

void TournamentRace::raceButtonAction() {
    guarded("raceButtonAction", [&] {
        GlobalVariables& hub = theHub();
        const int T = RemoteDataManager::getData("racebuttonticket");
        const int F = hub.buildingManager->collectedFlags;
        // Value 0 enters freely and 1 needs at least kTicketsPerRace collected flags, which serve
        // as the tickets. With 1 and no flags, or with another value, the ticket panel opens and
        // nothing of the race has been touched yet.
        if (T == 0 || (T == 1 && F >= kTicketsPerRace)) {
            refreshArmorButton();
            event("tournament_racestarted");
        } else {
            event("tournament_notenoughticket");
            hub.tournamentManager->showNotEnoughTicketPanel();
            return;
        }
        // From the menu a race leaves the menu as PLAY does; its start bar goes at once.
        if (callHook(menuHooks().menuShowing, "TournamentManager.menuShowing"))
            callHook(menuHooks().startFromMenu, "TournamentManager.startFromMenu", true);
        // The first level's climbing hints are not for a race.
        callHook(menuHooks().hideMainTutorial, "TournamentManager.hideMainTutorial");
        if (GameObject* ui = hub.gameui.get()) show(ui->find("goup"), false);
        endOfRace = false;
        // The ball stays hidden until placeRacers has put it on its start point.
        show(hub.player, false);
        show(hub.levelStartBar, false);
        // The ticket is spent only here, after the check above has let the race through; a free
        // race spends none.
        if (ticketRace()) hub.buildingManager->decreaseFlag();
        // Drawn before the delayed placeRacers, which writes these names on the opponents.
        currentNames = NameGenerator().getRandom4Name();
        if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
        show(progressArea(), true);
        show(hub.tournamentManager->tournamentPanel, false);
        hub.prepare(LevelMode::TournamentRace);
        openGates();
        freezeAll();
        startCountdown();
        // The 0.2 s fall well inside the three-second countdown, so the racers reach their start
        // points while they are still frozen.
        waitAndDo(0.2f, [this] { guarded("race start", [&] { placeRacers(); }); });
        hub.internetManager->checkTournamentInternet();
    });
}

void TournamentRace::openGates() {
    // A race is won by height: an area's gate marks the climb (the camera still learns the area
    // from it) but holds no racer back until its guns are gone.
    // The last area's gate is the finish line's roof: racers that get there first wait there.
    const std::vector<Ref<GameObject>>& areas = theHub().levelGenerator->areas;
    // Written as i + 1 < size() because size() is unsigned: with no areas, size() - 1 would wrap
    // to a huge number. With three areas, gates 0 and 1 open and gate 2 stays solid.
    for (size_t i = 0; i + 1 < areas.size(); ++i) {
        GameObject* top = areas[i] ? areas[i]->find("top") : nullptr;
        if (auto* box = top ? top->getComponent<BoxCollider2D>() : nullptr) box->setIsTrigger(true);
    }
}

void TournamentRace::placeRacers() {
    GlobalVariables& hub = theHub();
    for (size_t i = 0; i < placedOpponents.size(); ++i) {
        GameObject* o = placedOpponents[i].get();
        if (!o) continue;
        auto* c = o->getComponent<OpponentController>();
        if (c && i < currentNames.size()) setText(c->nick, currentNames[i]);
        // Start point 2, the middle of five, belongs to the player. Opponents 0 and 1 take points
        // 0 and 1, while opponents 2 and 3 skip ahead to points 3 and 4.
        const size_t spot = i < 2 ? i : i + 1;
        if (spot < startPoints.size())
            if (GameObject* p = startPoints[spot].get()) o->setPosition(p->position());
        clearTrailOf(o);
    }
    if (GameObject* ball = hub.player.get()) {
        if (startPoints.size() > 2)
            if (GameObject* p = startPoints[2].get()) ball->setPosition(p->position());
        ball->setActive(true);
        clearTrailOf(ball);
    }
    // Comes last, so the opponents appear already named and on their start points.
    enableOpponents();
}

// Takes both the physics and the control away from each racer; releaseAll has to give back the
// same two things, or a racer stays stuck after the countdown.
void TournamentRace::freezeAll() {
    for (const Ref<GameObject>& o : placedOpponents) {
        if (Rigidbody2D* b = bodyOf(o.get())) b->setBodyType(BodyType2D::Kinematic);
        if (auto* c = o ? o->getComponent<OpponentController>() : nullptr) c->movable = false;
    }
    GlobalVariables& hub = theHub();
    if (Rigidbody2D* b = bodyOf(hub.player.get())) b->setBodyType(BodyType2D::Kinematic);
    if (PlayerControl* ball = hub.playerControl()) ball->movable = false;
}

void TournamentRace::releaseAll() {
    for (const Ref<GameObject>& o : placedOpponents) {
        if (Rigidbody2D* b = bodyOf(o.get())) b->setBodyType(BodyType2D::Dynamic);
        if (auto* c = o ? o->getComponent<OpponentController>() : nullptr) c->movable = true;
    }
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) {
        ball->movable = true;
        // The control is reset while the body is still Kinematic; physics takes the ball over only
        // afterwards.
        ball->reset();
    }
    if (Rigidbody2D* b = bodyOf(hub.player.get())) b->setBodyType(BodyType2D::Dynamic);
}

void TournamentRace::startCountdown() {
    // Two countdowns running at once would both lower countDownInt and release the racers early.
    stopRoutine(countdownCR);
    countDownInt = kCountdownStart;
    show(countdownText, true);
    setText(countdownText, std::to_string(countDownInt));
    countdownCR = startRoutine(countdownProcess());
}

// Shows 3 at once, 2 after one second and 1 after two. After three seconds it writes 0, but the
// loop ends in the same step and the text is hidden as the racers are released.
Routine TournamentRace::countdownProcess() {
    while (countDownInt > 0) {
        co_await WaitForSeconds(1.0f);
        countDownInt -= 1;
        setText(countdownText, std::to_string(countDownInt));
    }
    // An earlier race's place routine may still be waiting; stopping it leaves a single one
    // measuring.
    stopRoutine(rankCR);
    rankCR = startRoutine(rankProcess());
    show(countdownText, false);
    if (PlayerControl* ball = theHub().playerControl()) show(ball->orderObject, true);
    releaseAll();
}

void TournamentRace::resetCountdown() {
    stopRoutine(countdownCR);
    countDownInt = kCountdownStart;
    setText(countdownText, std::to_string(countDownInt));
    show(countdownText, false);
}

// Ends by itself once endOfRace is set, at the latest one period later. raceButtonAction must
// therefore clear the flag before the countdown starts this routine.
Routine TournamentRace::rankProcess() {
    while (!endOfRace) {
        guarded("getMyRank", [&] { getMyRank(); });
        co_await WaitForSeconds(kPlacePeriod);
    }
}

// Sorts upwards and counts from the ball's first match to the top. For heights 1, 2, 3, 4, 5 a
// ball at 4 has index 3 and is 5 - 3 = 2nd; for 1, 2, 4, 4, 5 the first 4 has index 2, so the ball
// is 3rd. `heights` must contain `ball` exactly, or the result is 0.
int TournamentRace::placeOf(float ball, const std::vector<float>& heights) {
    std::vector<float> sorted = heights;
    std::sort(sorted.begin(), sorted.end());
    const auto it = std::find(sorted.begin(), sorted.end(), ball);
    const int i = static_cast<int>(it - sorted.begin());
    return static_cast<int>(sorted.size()) - i;
}

void TournamentRace::getMyRank() {
    GameObject* ball = theHub().player.get();
    if (!ball) return;
    std::vector<float> heights;
    // Opponents that are gone are left out, so with only two present the places run from 1 to 3.
    for (const Ref<GameObject>& o : placedOpponents)
        if (GameObject* obj = o.get()) heights.push_back(obj->position().y);
    const float mine = ball->position().y;
    heights.push_back(mine);
    const int place = placeOf(mine, heights);
    // After the finish the place must not change any more, since the prize is read from it.
    if (place != myRank && !endOfRace) {
        myRank = place;
        if (PlayerControl* c = theHub().playerControl()) setText(c->orderText, std::to_string(place));
    }
}

void TournamentRace::spawnPlayerAfterDestroyed() {
    guarded("spawnPlayerAfterDestroyed", [&] { startRoutine(respawnProcess()); });
}

// The ball is hidden and moved at once, the camera jumps to its height after 0.3 s, and ball,
// control and camera follower come back after 0.5 s. The objects are held by Ref across the waits,
// because they may be destroyed meanwhile.
Routine TournamentRace::respawnProcess() {
    GlobalVariables& hub = theHub();
    Ref<GameObject> ball = hub.player;
    PlayerControl* control = hub.playerControl();
    Ref<CamMover> follower;
    if (Camera* cam = Camera::main()) follower = cam->gameObject()->getComponent<CamMover>();
    show(ball, false);
    if (control) control->setEnabled(false);
    // Switched off so that the follower doesn't move the camera while this routine places it.
    if (CamMover* f = follower.get()) f->setEnabled(false);
    // With no spawn point the ball comes back where it was. Only x and y are taken over; the ball
    // keeps its own z.
    const Vec3 at = spawnPoint ? spawnPoint->position() : (ball ? ball->position() : Vec3{});
    if (GameObject* b = ball.get()) {
        b->setPosition({at.x, at.y, b->position().z});
        clearTrailOf(b);
    }
    co_await WaitForSeconds(0.3f);
    if (Camera* cam = Camera::main()) {
        GameObject* c = cam->gameObject();
        c->setPosition({c->position().x, at.y, c->position().z});
    }
    co_await WaitForSeconds(0.2f);
    show(ball, true);
    // Asked for again instead of using `control`, a plain pointer from before the waits.
    if (PlayerControl* c = theHub().playerControl()) c->setEnabled(true);
    if (CamMover* f = follower.get()) f->setEnabled(true);
}

void TournamentRace::endOfRaceProcess() {
    StoreBatch result(store());  // the race's result is saved as one step
    event("tournament_endofrace");
    guarded("endOfRaceProcess", [&] {
        // Set first, so that getMyRank leaves myRank alone from here on.
        endOfRace = true;
        if (PlayerControl* ball = theHub().playerControl()) ball->movable = false;
        setText(rankText, std::to_string(myRank));
        show(crownImg, myRank == 1);
        // Guards the table index. With TournamentManager's tables, 3rd place reads index 2: 90
        // gold and 600 points.
        if (myRank >= 1 && myRank <= 5) {
            reward = kRewards[myRank - 1];
            racePoint = kRacePoints[myRank - 1];
        }
        setText(rewardStarText, std::to_string(racePoint));
        setText(rewardGoldText, std::to_string(reward));
        // The points are credited before the panel shows, whichever button closes it; the gold is
        // paid only by the claim buttons.
        progress().addRacePoints(racePoint);
        show(endOfTournamentPanel, true);
    });
}

void TournamentRace::noThanksButton() {
    guarded("noThanksButton", [&] {
        GlobalVariables& hub = theHub();
        refreshArmorButton();
        show(endOfTournamentPanel, false);
        hub.soundManager->playReward();
        hub.showGoldEffect();
        // Pays the single prize. After a doubled claim this is the second payment of the same
        // reward.
        hub.goldManager->increaseGold(reward);
        callHook(menuHooks().backToMenu, "TournamentManager.backToMenu");
        callHook(menuHooks().startFromMenu, "TournamentManager.startFromMenu", false);
        hub.tournamentManager->buttonClickAction();
    });
}

void TournamentRace::reward2xButton() {
    // The component may be gone by the time the ad ends, so the callback holds a Ref and checks
    // it.
    Ref<TournamentRace> self(this);
    rewardedOrNotice("rewarded_tournament2x", notLoadedYet2.get(), RewardedPlacement::tournamentRace2x, [self] {
        if (TournamentRace* race = self.get()) race->reward2xButtonAfterAds();
    });
}

// Adds one more share of each: for 3rd place 600 points here on top of the 600 from the race's
// end, and 90 gold here before noThanksButton pays the other 90.
void TournamentRace::reward2xButtonAfterAds() {
    StoreBatch result(store());  // the doubled prize and points, and the way back, as one step
    guarded("reward2xButtonAfterAds", [&] {
        theHub().goldManager->increaseGold(reward);
        // The doubled points go where the race's points went.
        TournamentProgress& standing = progress();
        if (standing.lastRaceCarried) {
            standing.tournamentCarry += racePoint;
            standing.saveCarry();
            theHub().networkManager->fetchCurrentTournament();
        } else {
            standing.increaseScore(racePoint);
            standing.sendScore();
        }
    });
    // Called while the batch is still open, so its gold is saved together with the doubled share.
    noThanksButton();
}

// Leaves without paying the gold, unlike noThanksButton; points already credited by
// endOfRaceProcess stay.
void TournamentRace::cancelRace() {
    guarded("cancelRace", [&] {
        refreshArmorButton();
        callHook(menuHooks().closePanel, "TournamentManager.closePanel", endOfTournamentPanel.get());
        resetProcess();
        callHook(menuHooks().startFromMenu, "TournamentManager.startFromMenu", false);
    });
}

void TournamentRace::resetProcess() {
    resetCountdown();
    stopRoutine(rankCR);
    disableOpponents();
    // The steps above work without a hub; only the ball's place text needs one.
    if (hubPresent())
        if (PlayerControl* ball = theHub().playerControl()) show(ball->orderObject, false);
}

// Returns null when there are no end points, so the caller has to check.
GameObject* TournamentRace::getRandomEndPoint() {
    if (endPoints.empty()) return nullptr;
    return endPoints[static_cast<size_t>(Random::global().range(0, static_cast<int>(endPoints.size())))].get();
}

void TournamentRace::setBottomColliderEnabled(bool enabled) { show(bottomCollider, enabled); }

void TournamentRace::raceButtonActionAds() {
    Ref<TournamentRace> self(this);
    rewardedOrNotice("rewarded_tournamententer", raceAdNotLoadedYet.get(), RewardedPlacement::tournamentRaceEnter,
                     [self] {
                         if (TournamentRace* race = self.get()) race->raceButtonActionAfterAds();
                     });
}

// Runs the whole entry again: the ad does not replace a ticket, which is still checked and spent
// when the race asks for one.
void TournamentRace::raceButtonActionAfterAds() { raceButtonAction(); }

bool TournamentRace::ticketRace() const { return RemoteDataManager::getData("racebuttonticket") != 0; }

void TournamentRace::disableOpponents() {
    for (const Ref<GameObject>& o : placedOpponents) {
        GameObject* obj = o.get();
        if (!obj) continue;
        // The name label is switched separately from the racer, here and in enableOpponents, so
        // the two methods have to stay in step.
        if (auto* c = obj->getComponent<OpponentController>()) show(c->nickObject, false);
        obj->setActive(false);
    }
}

void TournamentRace::enableOpponents() {
    // placeRacers calls this after a delay, and the mode may have changed by then; outside a race
    // the opponents are left as they are.
    if (theHub().levelMode != LevelMode::TournamentRace) return;
    for (const Ref<GameObject>& o : placedOpponents) {
        GameObject* obj = o.get();
        if (!obj) continue;
        obj->setActive(true);
        if (auto* c = obj->getComponent<OpponentController>()) show(c->nickObject, true);
    }
}

} // namespace zumbrel
