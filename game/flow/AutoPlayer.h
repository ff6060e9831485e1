#pragma once
// A built-in player for tests, balancing and demos. While enabled it plays through the real
// input path (Input::pressAt/moveTo/releaseAt): every few tenths of a second it flicks the ball
// on an arc towards the nearest live enemy of the current area (straight up when the area is
// clear), and it flicks sideways out of the way of a bullet about to hit. After a loss it
// retries the level, as a player pressing the retry button would. In a session it also goes on
// from a level's end as a player would: it taps the on-screen way on (the rate offer's close,
// the gift pack's LOSE IT or CONTINUE, the level-complete panel's continue, the start bar's
// START, the retry panel's RETRY, the tournament panel's RACE and a race's NO THANKS) where it
// shows, on top and full size, and closes ads by their close button. A race level it plays like
// any level. Two skills: the default plays sharp; `human` waits a player's reaction time
// before it answers a bullet, answers only bullets on screen, and aims and judges power with a
// player's imprecision.
//
// In a session it also starts from the menu as a player would: a completed mission is claimed
// by the menu's TASKS and the panel's CLAIM, then PLAY. With `economy`, a completed mission at a
// level's start sends it back to the menu to claim it first. It waits for the ball to heal only when a
// heal comes within `healWaitLimit` seconds (above level 20 a life takes 40 s to come back, and
// a player climbs on instead). With `economy` it spends gold as a thrifty player would, at the
// level start bar: the next armor when the gold covers it with fuel money to spare, a fuel
// refill when the armor's tank is nearly dry and no can is left, and a spear booster for a
// level lost twice (a wall) when the gold covers it twice over.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class Scene;

class AutoPlayer : public Behaviour<AutoPlayer> {
public:
    float flickInterval = 0.3f;   // game seconds between aimed flicks
    float dodgeHorizon = 0.8f;    // seconds ahead a bullet counts as a threat
    float dodgeMiss = 1.2f;       // closest approach that counts as a hit
    // Real seconds after a loss with no retry button on screen before the level is retried
    // directly (a scene without the panels).
    static constexpr double kRetryButtonWait = 6.0;
    bool retryOnLoss = true;
    bool playSession = false;
    bool human = false;
    float tapDelay = 0.6f;        // real seconds a button shows, at least, before it is tapped
    float reactionTime = 0.25f;   // human: seconds a bullet is on screen before it is answered
    float aimNoiseDegrees = 6.0f; // human: spread of the aim
    float powerNoise = 0.08f;     // human: spread of the power, as a share of it
    int flicks = 0;
    int dodges = 0;
    int retries = 0;
    int taps = 0;
    int levelsWon = 0;
    bool economy = false;
    float healWaitLimit = 8.0f;   // seconds of game time the player waits for a life to come back
    int missionsClaimed = 0;
    int goldSpent = 0;
    std::map<std::string, int> bought;   // what the economy bought, by kind: armor, fuel, booster
    std::map<std::string, int> killedBy; // what ended each lost try, by the bullet's name

    // The counters above as JSON.
    nlohmann::json report() const;

    // Adds the player to the hub's object on first use; returns it (null without a hub).
    static AutoPlayer* setEnabled(Scene& scene, bool enabled);
    static bool isEnabled(const Scene& scene);

    void update() override;
    void onDisable() override;

    // Launch velocity (world units per second) that carries the ball from `from` through `to`
    // under `gravity`, on the flatter of the two arcs at `speed`; straight at it when out of reach.
    static Vec2 aimVelocity(Vec2 from, Vec2 to, float speed, float gravity);

private:
    enum class Phase { Idle, Pressed, Dragged };
    void queueFlick(Vec2 velocity);
    GameObject* nearestEnemy(Vec2 from) const;
    GameObject* nearestCollectable(Vec2 from) const;
    bool findThreat(Vec2 ball, Vec2 ballVelocity, Vec2& away);
    bool onScreen(Vec2 world) const;
    bool tapAdClose();
    void noteLevelEnd();
    bool tapWayOn();
    bool startFromMenu();
    bool leaveForMission();
    void spendAtLevelStart();
    void buyBoosterForAWall();
    void findWayButtons();
    bool tap(GameObject* button);

    Phase phase_ = Phase::Idle;
    Vec2 pressAt_;
    Vec2 dragTo_;
    double lastFlick_ = -10;
    double lostAt_ = -1;
    double wayOnSince_ = -1;
    double lastTapTry_ = -1;
    static constexpr double kTapRetrySeconds = 0.5;
    int lastState_ = -1;
    // Losses on the level in play, and whether the economy already shopped for it.
    int lossLevel_ = -1;
    int lossesHere_ = 0;
    int shoppedLevel_ = -1;
    int boosterLevel_ = -1;
    int missionLevel_ = -1;
    double menuSince_ = -1;
    // The panels' ways on, found once: every level end's continue and LOSE IT, the retry
    // panels' RETRY among them, and the rate offer's X.
    bool waysFound_ = false;
    std::vector<Ref<GameObject>> wayButtons_, retryButtons_, raceButtons_;
    Ref<GameObject> rateClose_;
    // When each live bullet was first seen on screen (human reaction time).
    std::unordered_map<const GameObject*, double> seenAt_;
};

} // namespace zumbrel
