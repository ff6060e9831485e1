/*
 * Runs the tournament: its menu entry, the panel with opponents and board, the race from countdown
 * to prize, and the saved score. A race goes from raceButtonAction, which freezes and places the
 * racers, through the countdown that releases them and starts place polling, to endOfRaceProcess,
 * which turns the last place into gold and points. Points join the current score, or wait in a
 * carry when the known tournament has ended; fillTournamentPanel turns the carry into the opening
 * score when a reply names a newer tournament. The ad buttons share one helper that calls back
 * into this manager.
 */
#include "game/online/TournamentManager.h"
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SavedNumber.h"
#include "game/core/PopMarker.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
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
#include "game/online/RankManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "platform/Store.h"

namespace zumbrel {

using namespace hub_detail;

namespace {

// Seconds a notice stays up when no rewarded ad is ready.
constexpr float kNoticeHold = 0.7f;
// Seconds between two looks at the player's place, so the shown order follows the race about five
// times a second.
constexpr float kPlacePeriod = 0.2f;

void event(const char* name) {
    guarded(std::string(name) + " event err", [&] { Analytics::logEvent(name); });
}

// The armor goes off for a race and back on after it; its button may be missing in small scenes.
void refreshArmorButton(const std::function<void()>& armorButtonChanged) {
    try {
        callHook(armorButtonChanged, "TournamentManager.armorButtonChanged");
    } catch (const std::exception&) {
        // The armor button is a convenience of the menu; a race runs without it. A hook nobody
        // plugged in is a broken set-up, not a missing button: that one is not swallowed.
        if (!armorButtonChanged) throw;
    }
}

Store* store() { return GameServices::store; }

Rigidbody2D* bodyOf(GameObject* obj) { return obj ? obj->getComponent<Rigidbody2D>() : nullptr; }

void clearTrailOf(GameObject* obj) {
    if (!obj) return;
    if (auto* t = obj->getComponent<TrailRenderer>()) t->clear();
}

GameObject* progressArea() {
    GameObject* ui = theHub().gameui.get();
    return ui ? ui->find("progressarea") : nullptr;
}

// The ad's reward is `afterAd` on this manager, while it still exists.
void rewardedOrNotice(TournamentManager& t, const char* eventName, GameObject* notice, RewardedPlacement placement,
                      void (TournamentManager::*afterAd)()) {
    GlobalVariables& hub = theHub();
    // Readiness only decides between logging the event and popping the notice; showRewarded is
    // called in both cases.
    if (hub.adPolicy->isRewardedReady())
        event(eventName);
    else
        t.appearAndDisappear(notice, kNoticeHold);
    Ref<TournamentManager> self(&t);
    hub.adPolicy->showRewarded(placement, [self, afterAd] {
        if (TournamentManager* m = self.get()) (m->*afterAd)();
    });
}

// The look of a catalogue entry onto a racer or a picture (sprites and UI images share it).
template <typename Look>
void copyLook(Look* to, const Look* from) {
    // Either side may lack the component, and then nothing changes. Sizes and outline width are
    // not part of the copy; callers that need them set them afterwards.
    if (!to || !from) return;
    to->shape = from->shape;
    to->color = from->color;
    to->color2 = from->color2;
    to->gradient = from->gradient;
    to->outlineColor = from->outlineColor;
}

} // namespace

void TournamentManager::awake() {
    Operations<TournamentManager> ops("TournamentManager", this);
    ops.add("buttonClickAction", &TournamentManager::buttonClickAction);
    // One method behind two operations: only the Ad variant passes true, which shows the menu ad
    // on closing.
    ops.add("closeTournamentPanel", [this] { closeTournamentPanel(false); });
    ops.add("closeTournamentPanelAd", [this] { closeTournamentPanel(true); });
    ops.add("raceButtonAction", &TournamentManager::raceButtonAction);
    ops.add("raceButtonActionAds", &TournamentManager::raceButtonActionAds);
    ops.add("showNotEnoughGoldPanel", &TournamentManager::showNotEnoughGoldPanel);
    ops.add("closeNotEnoughGoldPanel", &TournamentManager::closeNotEnoughGoldPanel);
    ops.add("notEnoughGoldAds", &TournamentManager::notEnoughGoldAds);
    ops.add("closeNotEnoughTicketPanel", &TournamentManager::closeNotEnoughTicketPanel);
    ops.add("notEnoughTicketAds", &TournamentManager::notEnoughTicketAds);
    ops.add("noThanksButton", &TournamentManager::noThanksButton);
    ops.add("reward2xButton", &TournamentManager::reward2xButton);
    ops.add("collectTournamentEndAction", &TournamentManager::collectTournamentEndAction);
    ops.add("cancelRace", &TournamentManager::cancelRace);
    ops.add("resetProcess", &TournamentManager::resetProcess);
}

void TournamentManager::start() {
    // Without a store the fields keep their initial values, and the checks below still run on
    // them.
    if (store()) {
        tournamentScore = saved::tournamentScore.read();
        storedTournamentId = saved::tournamentId.read();
        tournamentEndDate = saved::tournamentEndDate.read();
        // Clamped while still 64 bits wide, so the cast to int cannot overflow: a missing or
        // negative value gives 0, one above INT32_MAX gives INT32_MAX.
        tournamentCarry = static_cast<int>(std::clamp<int64_t>(saved::tournamentCarry.stored().value_or(0), 0, INT32_MAX));
    }
    if (tournamentScore < 0) {
        Log::debug("***tournamentScore " + std::to_string(tournamentScore) + " is no score; 0 instead");
        tournamentScore = 0;
    }
    // A missing or unreadable date becomes the empty DateTime, which knownTournamentOver takes as
    // an end not yet known.
    tournamentEndDateVal = DateTime::parseServer(tournamentEndDate).value_or(DateTime{});
}

// --- the menu entry ---

void TournamentManager::init() {
    PermData* perm = theHub().permData.get();
    // With a remote level of 5, a saved level of 4 is locked and 5 is open. Without PermData the
    // entry counts as open.
    const bool locked = perm && perm->savedLevel < RemoteDataManager::getData("tournamentlevel");
    show(lockedText, locked);
    show(lockedImg, locked);
    show(unlockedText, !locked);
    show(unlockedImg, !locked);
    show(tournamentRed, !locked);
}

void TournamentManager::hideAndInitEntry() {
    disableOpponents();
    init();
}

void TournamentManager::showTicketReminder() {
    GameObject* r = ticketReminder.get();
    if (!r) return;
    r->setActive(true);
    // Set to zero so the tween has a size to grow from; buttonClickAction puts it back to zero
    // when it hides the reminder.
    r->setLocalScale({0, 0, 1});
    Tweens::scaleTo(r, {1, 1, 1}, 0.3f)->setEase(Ease::OutBack);
}

// The nick label is switched separately through the controller, together with its racer, here and
// in enableOpponents. The two methods must stay a pair, or a label would show without its racer.
void TournamentManager::disableOpponents() {
    for (const Ref<GameObject>& o : placedOpponents) {
        GameObject* obj = o.get();
        if (!obj) continue;
        if (auto* c = obj->getComponent<OpponentController>()) show(c->nickObject, false);
        obj->setActive(false);
    }
}

void TournamentManager::enableOpponents() {
    // placeRacers gets here 0.2 s after the race was started; if the mode has changed by then, the
    // opponents stay hidden.
    if (theHub().levelMode != LevelMode::TournamentRace) return;
    for (const Ref<GameObject>& o : placedOpponents) {
        GameObject* obj = o.get();
        if (!obj) continue;
        obj->setActive(true);
        if (auto* c = obj->getComponent<OpponentController>()) show(c->nickObject, true);
    }
}

// --- the panel ---

void TournamentManager::buttonClickAction() {
    guarded("buttonClickAction", [&] {
        // The reminder goes before the level test, so a tap puts it away even while the tournament
        // is locked.
        if (GameObject* r = ticketReminder.get(); r && r->activeSelf()) {
            r->setActive(false);
            r->setLocalScale({0, 0, 1});
        }
        GlobalVariables& hub = theHub();
        if (hub.permData->savedLevel < RemoteDataManager::getData("tournamentlevel")) return;
        PlayerControl* ball = hub.playerControl();
        if (ball) ball->stopDamageEffect();
        // Outside the menu the progress bar gives way to the panel; closeTournamentPanel brings it
        // back.
        if (!callHook(hooks.menuShowing, "TournamentManager.menuShowing")) show(progressArea(), false);
        if (ball) ball->movable = false;
        event("tournament_panel_opened");
        // Rows wait at zero scale until fillTournamentPanel runs and popRows grows them, so an old
        // board does not show while the new one loads.
        for (const Ref<GameObject>& row : subPlaces)
            if (GameObject* r = row.get()) r->setLocalScale({0, 0, 1});
        sendScore();
        show(loadingtext, true);
        show(tournamentPanel, true);
        // Throws when the catalogue is empty, which leaves this block before the internet check
        // below.
        fillCurrentOpponents();
        hub.internetManager->checkTournamentInternet();
    });
}

void TournamentManager::closeTournamentPanel(bool ad) {
    guarded("closeTournamentPanel", [&] {
        GlobalVariables& hub = theHub();
        if (ad) hub.adPolicy->showMenuAd();
        // The ball may move again only in a level under way: neither the menu nor the level's
        // start bar may be showing.
        if (!callHook(hooks.menuShowing, "TournamentManager.menuShowing") && !showing(hub.levelStartBar))
            if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
        if (!callHook(hooks.menuShowing, "TournamentManager.menuShowing")) show(progressArea(), true);
        show(tournamentPanel, false);
        // The menu's rank line may have moved while the panel showed.
        if (callHook(hooks.menuShowing, "TournamentManager.menuShowing")) hub.rankManager->checkMainRank();
    });
}

// Nothing is read separately here; a call sends the current score.
void TournamentManager::getTournamentData() { sendScore(); }

void TournamentManager::sendScore() { theHub().networkManager->updateServerTournament(tournamentScore); }

bool TournamentManager::knownTournamentOver() const {
    // Nothing is known before the server has named a tournament and a readable end.
    if (storedTournamentId <= 0 || tournamentEndDateVal == DateTime{}) return false;
    // Compared in UTC, with the exact moment of the end already counting as over.
    return deviceClock().utcNow().secondsSince(tournamentEndDateVal) >= 0;
}

void TournamentManager::addRacePoints(int points) {
    // Remembered for reward2xButtonAfterAds, so the doubled points follow the first share even if
    // the tournament ends between the race and the ad.
    lastRaceCarried_ = knownTournamentOver();
    if (!lastRaceCarried_) {
        increaseScore(points);
        sendScore();
        return;
    }
    // These points stay out of tournamentScore and are not sent: 40 waiting plus 10 new ones make
    // a carry of 50. The fetch below asks for the running tournament, whose higher number lets
    // fillTournamentPanel use the carry.
    tournamentCarry += points;
    saveCarry();
    Log::debug("***Race points for the next tournament: " + std::to_string(tournamentCarry));
    theHub().networkManager->fetchCurrentTournament();
}

// Whole days and hours, the rest dropped: 200000 s is 2 days with 27200 s left, and 27200 / 3600
// is 7, so the text is "2d 7h".
std::string TournamentManager::remainingTimeText(int64_t seconds) {
    return std::to_string(seconds / 86400) + "d " + std::to_string((seconds % 86400) / 3600) + "h";
}

// Works through a server reply in a fixed order: the tournament number, the end date, then names
// and rows. The number and the date must be settled first, because the test for an ended
// tournament further down relies on both.
void TournamentManager::fillTournamentPanel(const ScoreResult& result) {
    Log::debug("Tournament Panel Filled!");
    if (result.tournamentId <= 0) {
        // A reply without a tournament number tells nothing about which tournament runs.
        Log::debug("***Tournament reply without a tournament number; the stored one stays");
    } else if (storedTournamentId != 0 && storedTournamentId < result.tournamentId) {
        // Must come before the score is replaced, since it judges the old tournament's total. With
        // a stored number of 7, a reply of 8 and a carry of 40, the score then becomes 40, the
        // carry 0 and the stored number 8.
        if (tournamentScore > kEndRewardThreshold) showTournamentEndPanel();
        // Races finished after the old tournament's end open the new one's score.
        tournamentScore = tournamentCarry;
        saveScore();
        if (tournamentCarry != 0) {
            // Emptied and saved once it has become the score, or the next change of tournament
            // would count the same points again.
            tournamentCarry = 0;
            saveCarry();
        }
        storedTournamentId = result.tournamentId;
        saveTournamentId();
        // The opening score goes out at once, even when it is 0.
        sendScore();
    } else {
        // Reached when no number was stored yet or the reply's number is not higher. Score and
        // carry stay as they are.
        storedTournamentId = result.tournamentId;
        saveTournamentId();
    }
    guarded("tournament end date", [&] {
        const std::string& end = result.tournamentEndDate;
        // A blank date leaves both the stored text and the parsed end untouched.
        if (end.find_first_not_of(" \t\r\n") == std::string::npos) return;
        saveTournamentEndDate(end);
        if (std::optional<DateTime> t = DateTime::parseServer(end)) {
            Log::debug("**PARSED :" + end);
            tournamentEndDateVal = *t;
        } else {
            Log::debug("**NOT PARSED :" + end);
            // The raw text is already saved at this point, but the empty value makes
            // knownTournamentOver answer false until a readable end arrives, so race points go to
            // the current score.
            tournamentEndDateVal = DateTime{};
        }
        // The end is the server's UTC time: the device's local clock would be off by its zone.
        const int64_t s = static_cast<int64_t>(std::llround(tournamentEndDateVal.secondsSince(deviceClock().utcNow())));
        setText(remainingText, remainingTimeText(s));
    });
    // The reply is of a tournament that is over (a late save was filed there): ask once for the
    // one running now, whose number starts it here.
    if (result.tournamentId > 0 && result.tournamentId == storedTournamentId && knownTournamentOver() &&
        askedAfterEndOf_ != storedTournamentId) {
        // Set before the request, so another reply with the same number does not ask again.
        // Without the mark, each reply naming the ended tournament would trigger the next fetch.
        askedAfterEndOf_ = storedTournamentId;
        theHub().networkManager->fetchCurrentTournament();
    }
    const Ref<GameObject>* names[3] = {&placeName1, &placeName2, &placeName3};
    for (size_t i = 0; i < 3 && i < result.top10.size(); ++i) setText(*names[i], result.top10[i].nick);
    guarded("tournament board", [&] {
        const std::string& uid = theHub().permData->uid;
        for (size_t i = 0; i < result.rest.size(); ++i) {
            // Rows filled before this point keep their new content; the throw skips only the rows
            // after them.
            if (i >= subPlaces.size()) throw std::out_of_range("more board rows than the panel has");
            GameObject* row = subPlaces[i].get();
            GameObject* top = row ? row->find("toppanel") : nullptr;
            if (!top) continue;
            const ScoreItem& item = result.rest[i];
            setText(top->find("score"), RankManager::compactScore(item.score));
            setText(top->find("rank"), std::to_string(item.rank));
            setText(top->find("name"), item.nick);
            // Rows are reused from reply to reply, so the mark is also taken off those that belong
            // to other players.
            show(top->find("selected"), item.uid == uid);
        }
    });
    show(loadingtext, false);
    if (showing(tournamentPanel)) popRows();
}

void TournamentManager::popRows() {
    // Start delays in seconds for the first four rows. Each row swells to 1.05 in 0.2 s and
    // settles in 0.1 s, so the fourth, starting at 0.21, is done at 0.51 s.
    const float starts[4] = {0.0f, 0.05f, 0.12f, 0.21f};
    for (size_t k = 0; k < subPlaces.size() && k < 4; ++k) {
        GameObject* row = subPlaces[k].get();
        if (!row) continue;
        row->setLocalScale({0, 0, 1});
        Tweens::sequence()
            ->appendInterval(starts[k])
            ->append(Tweens::scaleTo(row, {1.05f, 1.05f, 1}, 0.2f))
            ->append(Tweens::scaleTo(row, {1, 1, 1}, 0.1f));
    }
}

void TournamentManager::fillCurrentOpponents() {
    for (const Ref<GameObject>* b : {&raceButtonFree, &raceButtonTicket, &raceButtonGold, &raceButton})
        show(*b, false);
    currentOpponents.clear();
    show(opponentFinding, true);
    show(opponentReady, false);
    show(ticketText, false);
    // Tested before the first draw, because an empty catalogue has no valid index.
    if (opponents.empty()) throw std::runtime_error("no opponent looks in the catalogue");
    // Counts the draws of all slots together. With 3 looks for 4 slots the last one could never
    // find an unused look; kDrawLimit ends the search and a repeat is accepted.
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return static_cast<size_t>(Random::global().range(0, static_cast<int>(opponents.size())));
    };
    // Two looks are the same when they share the prefab object, whatever their index, so two
    // catalogue entries with one prefab count as duplicates.
    auto taken = [&](size_t i) {
        GameObject* p = opponents[i].opponentPrefab.get();
        return std::any_of(currentOpponents.begin(), currentOpponents.end(),
                           [&](const Opponent& o) { return o.opponentPrefab.get() == p; });
    };
    for (size_t slot = 0; slot < placedOpponents.size(); ++slot) {
        size_t i = draw();
        while (taken(i) && draws < kDrawLimit) i = draw();
        currentOpponents.push_back(opponents[i]);
    }
    for (size_t slot = 0; slot < placedOpponents.size() && slot < currentOpponents.size(); ++slot) {
        // Racer and look are paired by slot. The pictures further down read the same entries, so
        // the panel shows the opponents that will race.
        GameObject* placed = placedOpponents[slot].get();
        GameObject* look = currentOpponents[slot].opponentPrefab.get();
        if (!placed || !look) continue;
        copyLook(placed->getComponent<SpriteRenderer>(), look->getComponent<SpriteRenderer>());
        auto* trailTo = placed->getComponent<TrailRenderer>();
        auto* trailFrom = look->getComponent<TrailRenderer>();
        if (trailTo && trailFrom) {
            trailTo->startColor = trailFrom->startColor;
            trailTo->endColor = trailFrom->endColor;
            trailTo->time = trailFrom->time;
        }
        GameObject* square = placed->find("Square");
        // Only the first child of the look serves as decoration. When there is none, the racer's
        // Square is hidden, so a decoration from an earlier draw does not remain.
        GameObject* decoration = look->children().empty() ? nullptr : look->children().front().get();
        show(square, decoration != nullptr);
        if (square && decoration) {
            auto* s = square->getComponent<SpriteRenderer>();
            auto* d = decoration->getComponent<SpriteRenderer>();
            copyLook(s, d);
            if (s && d) {
                // copyLook leaves these two out, so the decoration needs them set here to match
                // its model.
                s->size = d->size;
                s->starPoints = d->starPoints;
            }
            square->setLocalScale(decoration->localScale());
            square->setLocalRotation(decoration->localRotation());
        }
    }
    float delay = 0.5f;
    // The pictures are named 2 to 5 and map to entries 0 to 3. Their pops start at 0.5, 0.7, 0.9
    // and 1.1 s, which leaves delay at 1.3, when the last one is finished. A missing picture takes
    // up no time.
    for (int k = 2; k <= 5; ++k) {
        GameObject* pic = opponentArea ? opponentArea->find(std::to_string(k)) : nullptr;
        const size_t entry = static_cast<size_t>(k - 2);
        if (!pic || entry >= currentOpponents.size()) continue;
        if (GameObject* menu = currentOpponents[entry].menuImage.get()) {
            auto* to = pic->getComponent<Image>();
            auto* from = menu->getComponent<Image>();
            copyLook(to, from);
            if (to && from) to->outlineWidth = from->outlineWidth;
            auto* rt = pic->getComponent<RectTransform>();
            auto* mrt = menu->getComponent<RectTransform>();
            if (rt && mrt) rt->sizeDelta = mrt->sizeDelta;
        }
        pic->setLocalScale({0, 0, 1});
        Tweens::sequence()->appendInterval(delay)->append(Tweens::scaleTo(pic, {1, 1, 1}, 0.2f));
        delay += 0.2f;
    }
    // The last picture has popped in 0.2 s after its start.
    WaitAndDo(delay, [this] {
        show(opponentFinding, false);
        show(opponentReady, true);
        // Read once the pictures are done, so the button and the ticket count reflect that moment
        // and not the opening of the panel.
        const bool ticket = RemoteDataManager::getData("racebuttonticket") == 1;
        show(ticket ? raceButtonTicket : raceButtonFree, true);
        show(ticketText, ticket);
        setText(ticketText, "TICKETS: " + std::to_string(theHub().buildingManager->collectedFlags));
    });
}

// --- the race ---

bool TournamentManager::ticketRace() const { return RemoteDataManager::getData("racebuttonticket") != 0; }

void TournamentManager::raceButtonAction() {
    guarded("raceButtonAction", [&] {
        GlobalVariables& hub = theHub();
        const int T = RemoteDataManager::getData("racebuttonticket");
        const int F = hub.buildingManager->collectedFlags;
        // A remote value of 0 makes races free; with 1 the player needs at least kTicketsPerRace
        // collected flags. Otherwise the ticket panel opens and the method returns before any race
        // state has changed.
        if (T == 0 || (T == 1 && F >= kTicketsPerRace)) {
            refreshArmorButton(hooks.armorButtonChanged);
            event("tournament_racestarted");
        } else {
            event("tournament_notenoughticket");
            showNotEnoughTicketPanel();
            return;
        }
        // From the menu a race leaves the menu as PLAY does; its start bar goes at once.
        if (callHook(hooks.menuShowing, "TournamentManager.menuShowing")) callHook(hooks.startFromMenu, "TournamentManager.startFromMenu", true);
        // The first level's climbing hints are not for a race.
        callHook(hooks.hideMainTutorial, "TournamentManager.hideMainTutorial");
        if (GameObject* ui = hub.gameui.get()) show(ui->find("goup"), false);
        // Must be false before the countdown ends: rankProcess runs only while it is, and
        // getMyRank takes no new place once it is true.
        endOfRace = false;
        // Hidden until placeRacers has put the ball on its start point 0.2 s later and shows it
        // again.
        show(hub.player, false);
        show(hub.levelStartBar, false);
        // The ticket is taken only here, past the test above; cancelRace does not give it back.
        if (ticketRace()) hub.buildingManager->decreaseFlag();
        currentNames = NameGenerator().getRandom4Name();
        if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
        show(progressArea(), true);
        show(tournamentPanel, false);
        hub.prepare(LevelMode::TournamentRace);
        openGates();
        // Has to follow the line that sets movable to true: the freeze overrides it, and
        // releaseAll lets the ball go when the countdown is over.
        freezeAll();
        startCountdown();
        WaitAndDo(0.2f, [this] { guarded("race start", [&] { placeRacers(); }); });
        hub.internetManager->checkTournamentInternet();
    });
}

void TournamentManager::openGates() {
    // A race is won by height: an area's gate marks the climb (the camera still learns the area
    // from it) but holds no racer back until its guns are gone.
    // The last area's gate is the finish line's roof: racers that get there first wait there.
    const std::vector<Ref<GameObject>>& areas = theHub().levelGenerator->areas;
    // The bound i + 1 < size skips the last area and also holds for an empty list, where size() -
    // 1 would wrap round. With 5 areas, gates 0 to 3 open.
    for (size_t i = 0; i + 1 < areas.size(); ++i) {
        GameObject* top = areas[i] ? areas[i]->find("top") : nullptr;
        if (auto* box = top ? top->getComponent<BoxCollider2D>() : nullptr) box->setIsTrigger(true);
    }
}

void TournamentManager::placeRacers() {
    GlobalVariables& hub = theHub();
    for (size_t i = 0; i < placedOpponents.size(); ++i) {
        GameObject* o = placedOpponents[i].get();
        if (!o) continue;
        auto* c = o->getComponent<OpponentController>();
        if (c && i < currentNames.size()) setText(c->nick, currentNames[i]);
        // Start point 2 is kept for the player's ball, so opponents 0, 1, 2 and 3 take points 0,
        // 1, 3 and 4.
        const size_t spot = i < 2 ? i : i + 1;
        if (spot < startPoints.size())
            if (GameObject* p = startPoints[spot].get()) o->setPosition(p->position());
        // Cleared after the move, or the trail would streak from the old place to the start point.
        clearTrailOf(o);
    }
    if (GameObject* ball = hub.player.get()) {
        if (startPoints.size() > 2)
            if (GameObject* p = startPoints[2].get()) ball->setPosition(p->position());
        ball->setActive(true);
        clearTrailOf(ball);
    }
    // Comes last, so the opponents appear already named and in place.
    enableOpponents();
}

// Kinematic bodies do not fall, so the racers hold their start points through the countdown.
// movable goes off as well, for the opponents and the ball alike; releaseAll undoes both.
void TournamentManager::freezeAll() {
    for (const Ref<GameObject>& o : placedOpponents) {
        if (Rigidbody2D* b = bodyOf(o.get())) b->setBodyType(BodyType2D::Kinematic);
        if (auto* c = o ? o->getComponent<OpponentController>() : nullptr) c->movable = false;
    }
    GlobalVariables& hub = theHub();
    if (Rigidbody2D* b = bodyOf(hub.player.get())) b->setBodyType(BodyType2D::Kinematic);
    if (PlayerControl* ball = hub.playerControl()) ball->movable = false;
}

// The counterpart of freezeAll, and the two must cover the same racers. The ball is also reset
// while its body is still kinematic; only then does the body turn dynamic.
void TournamentManager::releaseAll() {
    for (const Ref<GameObject>& o : placedOpponents) {
        if (Rigidbody2D* b = bodyOf(o.get())) b->setBodyType(BodyType2D::Dynamic);
        if (auto* c = o ? o->getComponent<OpponentController>() : nullptr) c->movable = true;
    }
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) {
        ball->movable = true;
        ball->reset();
    }
    if (Rigidbody2D* b = bodyOf(hub.player.get())) b->setBodyType(BodyType2D::Dynamic);
}

// A countdown still running is stopped first; two at once would both lower countDownInt and
// release the racers early.
void TournamentManager::startCountdown() {
    stopRoutine(countdownCR);
    countDownInt = kCountdownStart;
    show(countdownText, true);
    setText(countdownText, std::to_string(countDownInt));
    countdownCR = startRoutine(countdownProcess());
}

Routine TournamentManager::countdownProcess() {
    // Starting from 3, the text would go 3, 2, 1, 0 with a second between. There is no wait after
    // the 0, so it is hidden in the same step that releases the racers.
    while (countDownInt > 0) {
        co_await WaitForSeconds(1.0f);
        countDownInt -= 1;
        setText(countdownText, std::to_string(countDownInt));
    }
    // A place routine left from an earlier race would otherwise keep polling beside the new one.
    stopRoutine(rankCR);
    rankCR = startRoutine(rankProcess());
    show(countdownText, false);
    if (PlayerControl* ball = theHub().playerControl()) show(ball->orderObject, true);
    releaseAll();
}

// Stopping the routine is what keeps an abandoned race from releasing its racers later. The number
// and text are put back as well, so nothing of the old count remains.
void TournamentManager::resetCountdown() {
    stopRoutine(countdownCR);
    countDownInt = kCountdownStart;
    setText(countdownText, std::to_string(countDownInt));
    show(countdownText, false);
}

Routine TournamentManager::rankProcess() {
    // Looks first and waits afterwards, so a place is worked out as soon as the racers are
    // released. Once endOfRace is set, the loop ends at its next wake-up.
    while (!endOfRace) {
        guarded("getMyRank", [&] { getMyRank(); });
        co_await WaitForSeconds(kPlacePeriod);
    }
}

// Sorts upward and counts from the top: heights 3, 8, 5, 1 with the ball at 5 sort to 1, 3, 5, 8,
// so the index is 2 and the place 4 - 2 = 2. find stops at the first match, so a tie gives the
// ball the lower place. The list must contain the ball's exact height, or the result is 0.
int TournamentManager::placeOf(float ball, const std::vector<float>& heights) {
    std::vector<float> sorted = heights;
    std::sort(sorted.begin(), sorted.end());
    const auto it = std::find(sorted.begin(), sorted.end(), ball);
    const int i = static_cast<int>(it - sorted.begin());
    return static_cast<int>(sorted.size()) - i;
}

void TournamentManager::getMyRank() {
    GameObject* ball = theHub().player.get();
    if (!ball) return;
    std::vector<float> heights;
    for (const Ref<GameObject>& o : placedOpponents)
        if (GameObject* obj = o.get()) heights.push_back(obj->position().y);
    const float mine = ball->position().y;
    // The very same float goes into the list and into placeOf, so its exact comparison finds the
    // ball.
    heights.push_back(mine);
    const int place = placeOf(mine, heights);
    // The text is touched only when the place changes. After the race myRank stays frozen, because
    // endOfRaceProcess picks the prize by it.
    if (place != myRank && !endOfRace) {
        myRank = place;
        if (PlayerControl* c = theHub().playerControl()) setText(c->orderText, std::to_string(place));
    }
}

void TournamentManager::spawnPlayerAfterDestroyed() {
    guarded("spawnPlayerAfterDestroyed", [&] { startRoutine(respawnProcess()); });
}

// Moves the ball while it is hidden and both its control and the camera follower are off. The
// camera jumps to the new height after 0.3 s, and 0.2 s later ball, control and follower come back
// together, half a second in all.
Routine TournamentManager::respawnProcess() {
    GlobalVariables& hub = theHub();
    Ref<GameObject> ball = hub.player;
    PlayerControl* control = hub.playerControl();
    // Held as a Ref because it is used again after the waits, when the camera's object may be
    // gone. The player control is looked up afresh at the end for the same reason.
    Ref<CamMover> follower;
    if (Camera* cam = Camera::main()) follower = cam->gameObject()->getComponent<CamMover>();
    show(ball, false);
    if (control) control->setEnabled(false);
    if (CamMover* f = follower.get()) f->setEnabled(false);
    // Without a spawn point the ball comes back where it was. Only x and y are taken from this
    // position; the ball keeps its own z.
    const Vec3 at = spawnPoint ? spawnPoint->position() : (ball ? ball->position() : Vec3{});
    if (GameObject* b = ball.get()) {
        b->setPosition({at.x, at.y, b->position().z});
        clearTrailOf(b);
    }
    co_await WaitForSeconds(0.3f);
    if (Camera* cam = Camera::main()) {
        GameObject* c = cam->gameObject();
        // Only the height is set; the camera's x and z stay. With the follower switched off,
        // nothing in this routine moves it again before the ball shows.
        c->setPosition({c->position().x, at.y, c->position().z});
    }
    co_await WaitForSeconds(0.2f);
    show(ball, true);
    if (PlayerControl* c = theHub().playerControl()) c->setEnabled(true);
    if (CamMover* f = follower.get()) f->setEnabled(true);
}

void TournamentManager::endOfRaceProcess() {
    StoreBatch result(store());  // the race's result is saved as one step
    event("tournament_endofrace");
    guarded("endOfRaceProcess", [&] {
        // Raised before anything is read, so rankProcess ends and getMyRank can no longer change
        // myRank while the prize is worked out.
        endOfRace = true;
        if (PlayerControl* ball = theHub().playerControl()) ball->movable = false;
        setText(rankText, std::to_string(myRank));
        show(crownImg, myRank == 1);
        // Places count from 1 and the tables from 0, so third place reads index 2 of kRewards and
        // kRacePoints. The range test keeps the index inside five entries.
        if (myRank >= 1 && myRank <= 5) {
            reward = kRewards[myRank - 1];
            racePoint = kRacePoints[myRank - 1];
        }
        setText(rewardStarText, std::to_string(racePoint));
        setText(rewardGoldText, std::to_string(reward));
        // The points are booked here, before the player picks a button; the gold is paid only in
        // noThanksButton.
        addRacePoints(racePoint);
        show(endOfTournamentPanel, true);
    });
}

// Pays the single prize, leaves the race and opens the tournament panel again.
// reward2xButtonAfterAds ends here too, so a change to the payment affects both ways out.
void TournamentManager::noThanksButton() {
    guarded("noThanksButton", [&] {
        GlobalVariables& hub = theHub();
        refreshArmorButton(hooks.armorButtonChanged);
        show(endOfTournamentPanel, false);
        hub.soundManager->playReward();
        hub.showGoldEffect();
        hub.goldManager->increaseGold(reward);
        callHook(hooks.backToMenu, "TournamentManager.backToMenu");
        callHook(hooks.startFromMenu, "TournamentManager.startFromMenu", false);
        buttonClickAction();
    });
}

void TournamentManager::reward2xButton() {
    rewardedOrNotice(*this, "rewarded_tournament2x", notLoadedYet2.get(), RewardedPlacement::tournamentRace2x,
                     &TournamentManager::reward2xButtonAfterAds);
}

void TournamentManager::reward2xButtonAfterAds() {
    StoreBatch result(store());  // the doubled prize and points, and the way back, as one step
    guarded("reward2xButtonAfterAds", [&] {
        // One share of the double: with a reward of 100, 100 is paid here and another 100 by
        // noThanksButton below. For the points, the first share was booked at the end of the race
        // and the second is added here.
        theHub().goldManager->increaseGold(reward);
        // The doubled points go where the race's points went.
        if (lastRaceCarried_) {
            tournamentCarry += racePoint;
            saveCarry();
            theHub().networkManager->fetchCurrentTournament();
        } else {
            increaseScore(racePoint);
            sendScore();
        }
    });
    // Stands outside the guarded block but inside the store batch, so the second share of gold is
    // saved together with the first.
    noThanksButton();
}

// Leaves a race without prize or points. resetProcess stops the countdown and the place polling
// before startFromMenu is called, so neither runs on into what follows.
void TournamentManager::cancelRace() {
    guarded("cancelRace", [&] {
        refreshArmorButton(hooks.armorButtonChanged);
        callHook(hooks.closePanel, "TournamentManager.closePanel", endOfTournamentPanel.get());
        resetProcess();
        callHook(hooks.startFromMenu, "TournamentManager.startFromMenu", false);
    });
}

void TournamentManager::resetProcess() {
    resetCountdown();
    stopRoutine(rankCR);
    disableOpponents();
    // The hub is touched only when it is present, so the reset also works without one.
    if (hubPresent())
        if (PlayerControl* ball = theHub().playerControl()) show(ball->orderObject, false);
}

// Null when no end points are set, so a caller has to test the result.
GameObject* TournamentManager::getRandomEndPoint() {
    if (endPoints.empty()) return nullptr;
    return endPoints[static_cast<size_t>(Random::global().range(0, static_cast<int>(endPoints.size())))].get();
}

void TournamentManager::setBottomColliderEnabled(bool enabled) { show(bottomCollider, enabled); }

void TournamentManager::raceButtonActionAds() {
    rewardedOrNotice(*this, "rewarded_tournamententer", raceAdNotLoadedYet.get(),
                     RewardedPlacement::tournamentRaceEnter, &TournamentManager::raceButtonActionAfterAds);
}

// The ad leads into the ordinary start, with the ticket test and the ticket payment included.
void TournamentManager::raceButtonActionAfterAds() { raceButtonAction(); }

// --- tickets and gold ---

void TournamentManager::showNotEnoughTicketPanel() {
    // Reads as owned over needed: with one flag where three are needed, the text would be "1/3".
    setText(notEnoughTicketText, std::to_string(theHub().buildingManager->collectedFlags) + "/" +
                                     std::to_string(kTicketsPerRace));
    show(notEnoughTicketPanel, true);
}

void TournamentManager::closeNotEnoughTicketPanel() { show(notEnoughTicketPanel, false); }

void TournamentManager::notEnoughTicketAds() {
    rewardedOrNotice(*this, "rewarded_tournament_tckt_notengh", notLoadedYetTicket.get(),
                     RewardedPlacement::tournamentNotEnoughTicket, &TournamentManager::notEnoughTicketAfterAds);
}

void TournamentManager::notEnoughTicketAfterAds() {
    guarded("notEnoughTicketAfterAds", [&] {
        closeNotEnoughTicketPanel();
        // One call per ad. If the flags still fall short of kTicketsPerRace, the next try at a
        // race opens the panel again.
        theHub().buildingManager->increaseFlag();
    });
}

void TournamentManager::showNotEnoughGoldPanel() {
    // The number after the slash is also the sum that notEnoughGoldAfterAds pays.
    setText(notEnoughGoldText, std::to_string(theHub().permData->gold) + "/" + std::to_string(kNotEnoughGoldReward));
    show(notEnoughGoldPanel, true);
}

void TournamentManager::closeNotEnoughGoldPanel() { show(notEnoughGoldPanel, false); }

void TournamentManager::notEnoughGoldAds() {
    rewardedOrNotice(*this, "rewarded_tournament_notengh", notLoadedYet.get(),
                     RewardedPlacement::tournamentNotEnoughGold, &TournamentManager::notEnoughGoldAfterAds);
}

void TournamentManager::notEnoughGoldAfterAds() {
    guarded("notEnoughGoldAfterAds", [&] {
        closeNotEnoughGoldPanel();
        GlobalVariables& hub = theHub();
        hub.goldManager->increaseGold(kNotEnoughGoldReward);
        hub.showGoldEffect();
    });
}

// --- the end of a tournament ---

void TournamentManager::showTournamentEndPanel() {
    guarded("victory sound", [] { theHub().soundManager->playVictory2(); });
    show(tournamentEndPanel, true);
}

void TournamentManager::collectTournamentEndAction() {
    guarded("collectTournamentEndAction", [&] {
        GlobalVariables& hub = theHub();
        hub.soundManager->playReward();
        hub.showGoldEffect();
        show(tournamentEndPanel, false);
        hub.goldManager->increaseGold(kEndRewardGold);
        // By now tournamentScore already belongs to the new tournament, since fillTournamentPanel
        // replaced it right after opening this panel.
        sendScore();
    });
}

void TournamentManager::appearAndDisappear(GameObject* obj, float time) { popInAndOut(obj, time); }

// --- saved keys ---

void TournamentManager::increaseScore(int incVal) {
    // Goes through saturatingAdd, so a huge total stops at a bound instead of wrapping into a
    // negative score. The new total is saved at once.
    tournamentScore = saturatingAdd(tournamentScore, incVal, 0);
    saveScore();
}

void TournamentManager::saveScore() {
    saved::tournamentScore.write(tournamentScore);
}

void TournamentManager::saveTournamentId() {
    saved::tournamentId.write(storedTournamentId);
}

void TournamentManager::saveCarry() {
    saved::tournamentCarry.write(tournamentCarry);
}

void TournamentManager::saveTournamentEndDate(const std::string& val) {
    // Keeps the server's text as received. The parsed tournamentEndDateVal is left to the caller,
    // and start() parses the saved text again in the next session.
    tournamentEndDate = val;
    saved::tournamentEndDate.write(val);
}

void TournamentManager::applyRemote(const RemoteValues& values) {
    // The score is sent only once a tournament number is known.
    if (tournamentId() > 0) getTournamentData();
    // Shows the same remote level that init() and buttonClickAction compare the saved level with,
    // so the text and the lock agree.
    hub_detail::setText(lockedText, "UNLOCK \nLVL " + std::to_string(values.number("tournamentlevel")));
    hub_detail::show(tournamentButton, values.on("tournamenton"));
}

} // namespace zumbrel
