/*
 * Turns the running game into a JSON snapshot and offers it to scripts key by key. gameState reads
 * the managers through the hub and tests each one first, so a missing manager leaves its keys out
 * instead of failing. registerScriptHooks then wraps the snapshot in one getter per key, where a
 * key left out reads as null. It also registers the switch of the built-in player, that player's
 * report and the description of the level. Nothing is cached here: each read builds the snapshot
 * afresh.
 */
#include "game/flow/GameStateReport.h"

#include "engine/Scene.h"
#include "engine/scene/ScriptHooks.h"
#include "game/core/GlobalVariables.h"
#include "game/flow/AutoPlayer.h"
#include "game/core/PermData.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/ProtectorManager.h"
#include "game/gameplay/WowManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/MissionManager.h"
#include "game/rewards/BoosterMissionManager.h"
#include "game/online/NetworkManager.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "game/online/TournamentRace.h"
#include "game/level/BuildingManager.h"
#include "engine/ui/Text.h"
#include "game/rewards/BoosterManager.h"
#include "game/meta/SkinManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/TreasureManager.h"
#include "game/rewards/MultiplierManager.h"
#include "game/rewards/SpinManager.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/menu/SkinScreen.h"

namespace zumbrel {

namespace {
// Asks for activeInHierarchy, not activeSelf, so a panel that is switched on under a hidden parent
// does not count. An empty Ref counts as not shown.
bool shown(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o && o->activeInHierarchy();
}
// The world rank, the server clock and the rows of the board as the player sees them.
void addOnlineState(GlobalVariables& hub, nlohmann::json& s) {
    // Reads permData without a test; gameState has already returned if it is missing.
    s["rank"] = hub.permData->rankVal;
    // Until dateOk is true the server time is reported as null, so a reader does not take an
    // unconfirmed clock for a real one.
    if (NetworkManager* net = hub.networkManager.get()) {
        s["dateOk"] = net->dateOk;
        s["serverTime"] = net->dateOk ? nlohmann::json(net->currentTime.format()) : nlohmann::json();
    }
    RankManager* rank = hub.rankManager.get();
    GameObject* list = rank ? rank->container.get() : nullptr;
    // With no rank manager or no container the board key is left out altogether; a board that
    // exists but has no visible rows gives an empty array.
    if (!list) return;
    nlohmann::json rows = nlohmann::json::array();
    // A missing child or one without a Text gives an empty string, so a row keeps all its fields.
    // Rank and score are therefore texts as displayed, not numbers.
    auto textOf = [](GameObject* top, const char* name) {
        GameObject* o = top->find(name);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : std::string();
    };
    for (const auto& row : list->children()) {
        // Skips rows that are switched off and children that are not board rows, which are told
        // apart by having no toppanel.
        GameObject* top = row->activeSelf() ? row->find("toppanel") : nullptr;
        if (!top) continue;
        GameObject* own = top->find("selected");
        rows.push_back(nlohmann::json{{"rank", textOf(top, "rank")}, {"name", textOf(top, "name")},
                        {"score", textOf(top, "score")}, {"own", own && own->activeSelf()}});
    }
    s["board"] = rows;
}

// The tournament: its score and number as saved, the tickets, and in a race the ball's place
// and the opponents' heights.
void addTournamentState(GlobalVariables& hub, nlohmann::json& s) {
    TournamentManager* t = hub.tournamentManager.get();
    TournamentRace* r = hub.tournamentRace.get();
    // Both are needed. If either is missing, all the tournament keys are left out, the tickets
    // included, even when the building manager is there.
    if (!t || !r) return;
    s["tournamentScore"] = t->progress.tournamentScore;
    s["tournamentId"] = t->progress.tournamentId();
    if (BuildingManager* b = hub.buildingManager.get()) s["tickets"] = b->collectedFlags;
    const bool race = hub.levelMode == LevelMode::TournamentRace;
    // Null outside a race, so the last race's place is not mistaken for a current one.
    s["racePlace"] = race ? nlohmann::json(r->myRank) : nlohmann::json();
    // Stays an empty array outside a race. Opponents that are gone or hidden are skipped, so
    // positions in the array do not match placedOpponents: with heights 3, hidden and 7 the result
    // is [3, 7], and entry 1 is the third opponent.
    nlohmann::json heights = nlohmann::json::array();
    if (race)
        for (const Ref<GameObject>& o : r->placedOpponents)
            if (GameObject* obj = o.get(); obj && obj->activeInHierarchy()) heights.push_back(obj->position().y);
    s["opponentHeights"] = heights;
}

} // namespace

// The tests run from the strongest state to the weakest and the first match wins: with the
// preparing screen and the tutorial both up, the answer is loading. A hub that belongs to another
// scene also counts as loading.
std::string currentScreen(const Scene& scene) {
    GlobalVariables& hub = theHub();
    if (hub.scene() != &scene || !hub.gameButtonManager || !hub.permData) return "loading";
    if (shown(hub.preparing)) return "loading";
    if (shown(hub.tutorialPanel)) return "tutorial";
    // The menu needs both of its panels up and no active player. A menu still visible behind a
    // live player is reported as level, as is any state not matched above.
    if (shown(hub.gameButtonManager->startPanel) && shown(hub.startMenu) && !shown(hub.player)) return "menu";
    return "level";
}

nlohmann::json gameState(const Scene& scene) {
    nlohmann::json s;
    s["screen"] = currentScreen(scene);
    GlobalVariables& hub = theHub();
    // When the hub belongs to another scene or has no saved data, the snapshot ends here with the
    // screen as its single key. Everything below may rely on permData.
    if (hub.scene() != &scene || !hub.permData) return s;

    nlohmann::json panels = nlohmann::json::array();
    // Holds pointers to the Refs rather than to the objects, so each is resolved in the loop
    // below. The order here is the order of the names in the report.
    std::vector<const Ref<GameObject>*> candidates = {
        &hub.preparing, &hub.tutorialPanel, &hub.menuPanel, &hub.startMenu, &hub.awardPanel,
        &hub.victoryAnim, &hub.fuelGamePanel, &hub.levelStartBar, &hub.retryPanel, &hub.retryPanel2,
        &hub.levelEndBooster, &hub.levelEndBooster2, &hub.giftPackPanel};
    if (LevelGenerator* gen = hub.levelGenerator.get()) {
        for (const Ref<GameObject>* r : {&gen->levelCompPanelWheel, &gen->levelCompPanel2Wheel, &gen->levelCompPanel3End,
                                         &gen->levelCompPanel3Endplus, &gen->levelCompPanel3EndGolden,
                                         &gen->levelCompPanel4, &gen->restartPanel, &gen->retryPanel3})
            candidates.push_back(r);
    }
    GameButtonManager* menu = hub.gameButtonManager.get();
    SkinScreen* skins = hub.skinScreen.get();
    GoldenPathEntry* golden = hub.goldenPathEntry.get();
    // These six panels are added only when all three owners exist; without the skin screen, for
    // instance, the start panel is not listed either.
    if (menu && skins && golden) {
        for (const Ref<GameObject>* r : {&menu->startPanel, &skins->skinPanel, &skins->newSkinPanel, &menu->mainSpinner,
                                         &golden->goldenPathPanel, &menu->upgradeArea})
            candidates.push_back(r);
    }
    if (SkinManager* sm = hub.skinManager.get()) candidates.push_back(&sm->levelEndBoosterSkin);
    if (RankManager* rank = hub.rankManager.get()) {
        candidates.push_back(&rank->nickArea);
        candidates.push_back(&rank->scoreboardArea);
    }
    if (TreasureManager* t = hub.treasureManager.get()) candidates.push_back(&t->treasurePanel);
    std::vector<std::string> seen;
    for (const Ref<GameObject>* r : candidates) {
        if (!shown(*r)) continue;
        const std::string& name = (*r)->name();
        // The report lists names, so two visible panels with the same name, or two Refs to one
        // object, give a single entry at the place of the first.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        panels.push_back(name);
    }
    // Looked up by name because no manager used here holds a Ref to it. It is appended after the
    // loop and so comes last.
    if (GameObject* consent = scene.find("consentForm"); consent && consent->activeInHierarchy())
        panels.push_back("consentForm");
    s["panels"] = panels;

    PermData* p = hub.permData.get();
    s["currentState"] = hub.currentState;
    s["level"] = hub.level;
    s["savedLevel"] = p->savedLevel;
    s["sessionStart"] = p->sessionStart;
    s["gold"] = p->gold;
    s["score"] = p->score;
    s["hiscore"] = p->hiscore;
    s["uid"] = p->uid;
    s["nick"] = p->nick;

    // The fight: the ball's life, where the camera is, what is left of the level.
    PlayerControl* ball = hub.playerControl();
    // No ball gives null, which a script can tell from a life of 0. currentArea follows the same
    // rule.
    s["life"] = ball ? nlohmann::json(ball->life) : nlohmann::json();
    GameObject* area = hub.currentArea.get();
    s["currentArea"] = area ? nlohmann::json(area->name()) : nlohmann::json();
    if (LevelGenerator* gen = hub.levelGenerator.get()) {
        s["enemyLeft"] = gen->enemyLeft;
        s["totalEnemy"] = gen->totalEnemy;
    }
    if (AggressionManager* a = hub.aggressionManager.get()) s["agressionScore"] = a->score;
    if (UpgradeManager* u = hub.upgradeManager.get()) {
        s["currentFuel"] = u->currentFuel;
        s["bidon"] = u->fuelCans;
        s["currentCharLevel"] = u->currentCharLevel;
        s["fuelPrice"] = u->fuelPrice;
    }
    if (BoosterManager* bm = hub.boosterManager.get()) {
        nlohmann::json kinds = nlohmann::json::object();
        // Keyed by the booster's name, so names must be unique: a second booster with the same
        // name would replace the first. The selected flag is kept as a number, and only 1 counts
        // as selected.
        for (const auto& b : bm->list)
            kinds[b->name] = {{"remainedLevels", b->remainedLevels}, {"selected", b->selected == 1},
                              {"shown", b->isActive()}};
        s["boosters"] = kinds;
    }
    if (SkinManager* sm = hub.skinManager.get()) {
        // Guards the index before it is cast to size_t, where -1 would become a huge number. With
        // three skins, current 2 gives the third one, while 3 and -1 give null.
        const SkinModel* chosen = sm->current >= 0 && sm->current < static_cast<int>(sm->skinModels.size())
                                      ? sm->skinModels[static_cast<size_t>(sm->current)].get()
                                      : nullptr;
        nlohmann::json unlocked = nlohmann::json::array();
        // The default skin is listed whatever its unlocked flag says, so the list holds it even
        // when nothing has been unlocked.
        for (const auto& m : sm->skinModels)
            if (m->unlocked == 1 || m->key == "default") unlocked.push_back(m->key);
        s["skin"] = {{"chosen", chosen ? nlohmann::json(chosen->key) : nlohmann::json()}, {"unlocked", unlocked}};
    }
    // The feel of the fight: the combo chain and its last word, near misses, protectors flying.
    if (ComboManager* c = hub.combManager.get()) {
        s["combo"] = c->val;
        s["comboWord"] = c->lastWord;
    }
    if (WowManager* w = hub.wowManager.get()) s["wows"] = w->wows;
    if (ProtectorManager* pm = hub.protectorManager.get()) s["protectors"] = pm->protectorCount();
    // The chest, the main gift and the game of chance on screen.
    if (TreasureManager* t = hub.treasureManager.get())
        s["treasure"] = {
            {"shown", shown(t->treasureObject)}, {"ready", t->treasureReady}, {"secondsLeft", t->secondsLeft}};
    if (CountdownManager* c = hub.countdownManager.get()) {
        s["mainGift"] = c->secondsLeft;
        s["mainGiftReady"] = c->giftReady;
    }
    if (BoosterMissionManager* b = hub.boosterMissionManager.get())
        s["boosterMission"] = {{"active", b->missionActive == 1}, {"level", b->boosterLevel},
                               {"goal", b->currentBoosterAchievemnt}, {"rewardKind", b->currentBoosterRewardType},
                               {"rewardLevels", b->currentBoosterRewardLevel}};
    // The cast is needed because shownWheel takes a Scene that is not const, while this function
    // promises a const one. With no wheel on screen the key is present and null; the multiplier
    // bar below works the same way.
    SpinManager* wheel = SpinManager::shownWheel(const_cast<Scene*>(&scene));
    s["wheel"] = wheel ? nlohmann::json(wheel->segmentUnderArrow()) : nlohmann::json();
    MultiplierManager* bar = MultiplierManager::shownBar(const_cast<Scene*>(&scene));
    s["multiplier"] = bar ? nlohmann::json(bar->factorUnderCursor()) : nlohmann::json();
    addOnlineState(hub, s);
    addTournamentState(hub, s);
    if (MissionManager* m = hub.missionManager.get()) s["mission"] = m->report();
    if (CollectableManager* c = hub.collectableManager.get()) s["collectables"] = c->report();
    return s;
}

// The lambdas keep owner as a plain pointer and their null test cannot notice a destroyed
// component, so they must not run after owner is gone. Owner is also passed along with each
// registration.
void registerScriptHooks(Component* owner) {
    // Every key the snapshot may carry; a key the game has no value for yet reads as null.
    static const char* kKeys[] = {"screen",   "panels",   "currentState", "level",        "savedLevel",
                                  "sessionStart", "gold", "score",        "hiscore",      "uid",
                                  "nick",     "life",     "currentArea",  "enemyLeft",    "totalEnemy",
                                  "agressionScore", "currentFuel", "bidon", "currentCharLevel", "fuelPrice",
                                  "boosters", "rank", "dateOk", "serverTime", "board",
                                  "combo", "comboWord", "wows", "protectors", "skin",
                                  "treasure", "mainGift", "mainGiftReady", "boosterMission", "wheel", "multiplier",
                                  "tournamentScore", "tournamentId", "tickets", "racePlace", "opponentHeights",
                                  "mission", "collectables"};
    // A key added to gameState must be listed above too, or scripts cannot read it. Each getter
    // builds a whole snapshot and picks one entry, so two keys read one after the other come from
    // two snapshots and may differ in time.
    for (const char* key : kKeys) {
        const std::string k = key;
        ScriptHooks::setState(k, [owner, k] {
            const Scene* scene = owner ? owner->scene() : nullptr;
            if (!scene) return std::string("null");
            const nlohmann::json s = gameState(*scene);
            // dump gives JSON text, so a number reads as 120 while a string keeps its quotes, as
            // in "menu".
            return s.contains(k) ? s[k].dump() : std::string("null");
        }, owner);
    }
    // setEnabled may return null, and then the request has no effect. playSession is written on
    // both paths, so switching off always ends session play, whatever mode came with the call.
    ScriptHooks::setAutoplay([owner](bool enabled, const ScriptHooks::AutoplayMode& mode) {
        Scene* scene = owner ? owner->scene() : nullptr;
        if (!scene) return;
        if (AutoPlayer* player = AutoPlayer::setEnabled(*scene, enabled)) {
            player->playSession = enabled && mode.session;
            // Switching off keeps the skill and economy the run played with, for its report.
            if (enabled) {
                player->human = mode.human;
                player->economy = mode.economy;
            }
        }
    }, owner);
    // What the built-in player has done so far, for scripts and the balancing report.
    ScriptHooks::setState("autoplayer", [owner] {
        const Scene* scene = owner ? owner->scene() : nullptr;
        // hubPresent is asked before theHub is used, as a script may ask before any hub exists.
        // The answer is also null until the player component has been added, which happens when it
        // is first set.
        AutoPlayer* player = scene && hubPresent() ? theHub().gameObject()->getComponent<AutoPlayer>() : nullptr;
        return player ? player->report().dump() : std::string("null");
    }, owner);
    // Unlike the getters above, this one takes the level from the current hub and does not look at
    // the owner's scene. It gives null while there is no level generator.
    ScriptHooks::setLevel([] {
        GlobalVariables& hub = theHub();
        if (!hub.levelGenerator) return std::string("null");
        return hub.levelGenerator->describe().dump();
    }, owner);
}

} // namespace zumbrel
