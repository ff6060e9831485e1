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
#include "game/online/TournamentRace.h"
#include "game/online/TournamentSteps.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
using namespace tournament_steps;

// The look of a catalogue entry onto a racer or a picture (sprites and UI images share it).
template <typename Look>
void copyLook(Look* to, const Look* from) {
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
    ops.add("closeTournamentPanel", [this] { closeTournamentPanel(false); });
    ops.add("closeTournamentPanelAd", [this] { closeTournamentPanel(true); });
    ops.add("showNotEnoughGoldPanel", &TournamentManager::showNotEnoughGoldPanel);
    ops.add("closeNotEnoughGoldPanel", &TournamentManager::closeNotEnoughGoldPanel);
    ops.add("notEnoughGoldAds", &TournamentManager::notEnoughGoldAds);
    ops.add("closeNotEnoughTicketPanel", &TournamentManager::closeNotEnoughTicketPanel);
    ops.add("notEnoughTicketAds", &TournamentManager::notEnoughTicketAds);
    ops.add("collectTournamentEndAction", &TournamentManager::collectTournamentEndAction);
}

void TournamentManager::start() { progress.load(GameServices::store); }

// --- the menu entry ---

void TournamentManager::init() {
    PermData* perm = theHub().permData.get();
    const bool locked = perm && perm->savedLevel < RemoteDataManager::getData("tournamentlevel");
    show(lockedText, locked);
    show(lockedImg, locked);
    show(unlockedText, !locked);
    show(unlockedImg, !locked);
    show(tournamentRed, !locked);
}

void TournamentManager::hideAndInitEntry() {
    theHub().tournamentRace->disableOpponents();
    init();
}

void TournamentManager::showTicketReminder() {
    GameObject* r = ticketReminder.get();
    if (!r) return;
    r->setActive(true);
    r->setLocalScale({0, 0, 1});
    Tweens::scaleTo(r, {1, 1, 1}, 0.3f)->setEase(Ease::OutBack);
}

// --- the panel ---

void TournamentManager::buttonClickAction() {
    guarded("buttonClickAction", [&] {
        if (GameObject* r = ticketReminder.get(); r && r->activeSelf()) {
            r->setActive(false);
            r->setLocalScale({0, 0, 1});
        }
        GlobalVariables& hub = theHub();
        if (hub.permData->savedLevel < RemoteDataManager::getData("tournamentlevel")) return;
        PlayerControl* ball = hub.playerControl();
        if (ball) ball->stopDamageEffect();
        if (!callHook(hooks.menuShowing, "TournamentManager.menuShowing")) show(progressArea(), false);
        if (ball) ball->movable = false;
        event("tournament_panel_opened");
        for (const Ref<GameObject>& row : subPlaces)
            if (GameObject* r = row.get()) r->setLocalScale({0, 0, 1});
        progress.sendScore();
        show(loadingtext, true);
        show(tournamentPanel, true);
        fillCurrentOpponents();
        hub.internetManager->checkTournamentInternet();
    });
}

void TournamentManager::closeTournamentPanel(bool ad) {
    guarded("closeTournamentPanel", [&] {
        GlobalVariables& hub = theHub();
        if (ad) hub.adPolicy->showMenuAd();
        const bool menuUp = callHook(hooks.menuShowing, "TournamentManager.menuShowing");
        if (!menuUp && !showing(hub.levelStartBar))
            if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
        if (!menuUp) show(progressArea(), true);
        show(tournamentPanel, false);
        // The menu's rank line may have moved while the panel showed.
        if (callHook(hooks.menuShowing, "TournamentManager.menuShowing")) hub.rankManager->checkMainRank();
    });
}

void TournamentManager::getTournamentData() { progress.sendScore(); }

std::string TournamentManager::remainingTimeText(int64_t seconds) {
    return std::to_string(seconds / 86400) + "d " + std::to_string((seconds % 86400) / 3600) + "h";
}

void TournamentManager::fillTournamentPanel(const ScoreResult& result) {
    Log::debug("Tournament Panel Filled!");
    if (result.tournamentId <= 0) {
        // A reply without a tournament number tells nothing about which tournament runs.
        Log::debug("***Tournament reply without a tournament number; the stored one stays");
    } else if (progress.storedTournamentId != 0 && progress.storedTournamentId < result.tournamentId) {
        if (progress.tournamentScore > kEndRewardThreshold) showTournamentEndPanel();
        // Races finished after the old tournament's end open the new one's score.
        progress.tournamentScore = progress.tournamentCarry;
        progress.saveScore();
        if (progress.tournamentCarry != 0) {
            progress.tournamentCarry = 0;
            progress.saveCarry();
        }
        progress.storedTournamentId = result.tournamentId;
        progress.saveTournamentId();
        progress.sendScore();
    } else {
        progress.storedTournamentId = result.tournamentId;
        progress.saveTournamentId();
    }
    guarded("tournament end date", [&] {
        const std::string& end = result.tournamentEndDate;
        if (end.find_first_not_of(" \t\r\n") == std::string::npos) return;
        progress.saveTournamentEndDate(end);
        if (std::optional<DateTime> t = DateTime::parseServer(end)) {
            Log::debug("**PARSED :" + end);
            progress.tournamentEndDateVal = *t;
        } else {
            Log::debug("**NOT PARSED :" + end);
            progress.tournamentEndDateVal = DateTime{};
        }
        // The end is the server's UTC time: the device's local clock would be off by its zone.
        const double left = progress.tournamentEndDateVal.secondsSince(deviceClock().utcNow());
        const int64_t s = static_cast<int64_t>(std::llround(left));
        setText(remainingText, remainingTimeText(s));
    });
    // The reply is of a tournament that is over (a late save was filed there): ask once for the
    // one running now, whose number starts it here.
    if (result.tournamentId > 0 && result.tournamentId == progress.storedTournamentId &&
        progress.knownTournamentOver() && progress.askedAfterEndOf != progress.storedTournamentId) {
        progress.askedAfterEndOf = progress.storedTournamentId;
        theHub().networkManager->fetchCurrentTournament();
    }
    const Ref<GameObject>* names[3] = {&placeName1, &placeName2, &placeName3};
    for (size_t i = 0; i < 3 && i < result.top10.size(); ++i) setText(*names[i], result.top10[i].nick);
    guarded("tournament board", [&] {
        const std::string& uid = theHub().permData->uid;
        for (size_t i = 0; i < result.rest.size(); ++i) {
            if (i >= subPlaces.size()) throw std::out_of_range("more board rows than the panel has");
            GameObject* row = subPlaces[i].get();
            GameObject* top = row ? row->find("toppanel") : nullptr;
            if (!top) continue;
            const ScoreItem& item = result.rest[i];
            setText(top->find("score"), RankManager::compactScore(item.score));
            setText(top->find("rank"), std::to_string(item.rank));
            setText(top->find("name"), item.nick);
            show(top->find("selected"), item.uid == uid);
        }
    });
    show(loadingtext, false);
    if (showing(tournamentPanel)) popRows();
}

void TournamentManager::popRows() {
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
    if (opponents.empty()) throw std::runtime_error("no opponent looks in the catalogue");
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return static_cast<size_t>(Random::global().range(0, static_cast<int>(opponents.size())));
    };
    auto taken = [&](size_t i) {
        GameObject* p = opponents[i].opponentPrefab.get();
        return std::any_of(currentOpponents.begin(), currentOpponents.end(),
                           [&](const Opponent& o) { return o.opponentPrefab.get() == p; });
    };
    const std::vector<Ref<GameObject>>& placedOpponents = theHub().tournamentRace->placedOpponents;
    for (size_t slot = 0; slot < placedOpponents.size(); ++slot) {
        size_t i = draw();
        while (taken(i) && draws < kDrawLimit) i = draw();
        currentOpponents.push_back(opponents[i]);
    }
    for (size_t slot = 0; slot < placedOpponents.size() && slot < currentOpponents.size(); ++slot) {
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
        GameObject* decoration = look->children().empty() ? nullptr : look->children().front().get();
        show(square, decoration != nullptr);
        if (square && decoration) {
            auto* s = square->getComponent<SpriteRenderer>();
            auto* d = decoration->getComponent<SpriteRenderer>();
            copyLook(s, d);
            if (s && d) {
                s->size = d->size;
                s->starPoints = d->starPoints;
            }
            square->setLocalScale(decoration->localScale());
            square->setLocalRotation(decoration->localRotation());
        }
    }
    float delay = 0.5f;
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
        const bool ticket = RemoteDataManager::getData("racebuttonticket") == 1;
        show(ticket ? raceButtonTicket : raceButtonFree, true);
        show(ticketText, ticket);
        setText(ticketText, "TICKETS: " + std::to_string(theHub().buildingManager->collectedFlags));
    });
}

// --- the race ---

// --- tickets and gold ---

void TournamentManager::showNotEnoughTicketPanel() {
    setText(notEnoughTicketText, std::to_string(theHub().buildingManager->collectedFlags) + "/" +
                                     std::to_string(TournamentRace::kTicketsPerRace));
    show(notEnoughTicketPanel, true);
}

void TournamentManager::closeNotEnoughTicketPanel() { show(notEnoughTicketPanel, false); }

void TournamentManager::notEnoughTicketAds() {
    Ref<TournamentManager> self(this);
    rewardedOrNotice("rewarded_tournament_tckt_notengh", notLoadedYetTicket.get(),
                     RewardedPlacement::tournamentNotEnoughTicket, [self] {
                         if (TournamentManager* m = self.get()) m->notEnoughTicketAfterAds();
                     });
}

void TournamentManager::notEnoughTicketAfterAds() {
    guarded("notEnoughTicketAfterAds", [&] {
        closeNotEnoughTicketPanel();
        theHub().buildingManager->increaseFlag();
    });
}

void TournamentManager::showNotEnoughGoldPanel() {
    setText(notEnoughGoldText, std::to_string(theHub().permData->gold) + "/" + std::to_string(kNotEnoughGoldReward));
    show(notEnoughGoldPanel, true);
}

void TournamentManager::closeNotEnoughGoldPanel() { show(notEnoughGoldPanel, false); }

void TournamentManager::notEnoughGoldAds() {
    Ref<TournamentManager> self(this);
    rewardedOrNotice("rewarded_tournament_notengh", notLoadedYet.get(), RewardedPlacement::tournamentNotEnoughGold,
                     [self] {
                         if (TournamentManager* m = self.get()) m->notEnoughGoldAfterAds();
                     });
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
        progress.sendScore();
    });
}

void TournamentManager::appearAndDisappear(GameObject* obj, float time) { popInAndOut(obj, time); }

void TournamentManager::applyRemote(const RemoteValues& values) {
    if (progress.tournamentId() > 0) getTournamentData();
    hub_detail::setText(lockedText, "UNLOCK \nLVL " + std::to_string(values.number("tournamentlevel")));
    hub_detail::show(tournamentButton, values.on("tournamenton"));
}

} // namespace zumbrel
