#include "game/flow/RemoteConfigStartup.h"
#include "game/core/HubHelpers.h"

#include <exception>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/config/ShippedRemoteValues.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "platform/LocalRemoteConfig.h"

namespace zumbrel {

namespace {

std::map<std::string, RemoteValue> buildDefaults() {
    std::map<std::string, RemoteValue> d = {
        // Level construction and difficulty.
        {"enemyhealthadd", 0}, {"easystep1", 1}, {"mixedLevelsAfter20", 1}, {"easy4", 1},
        {"easyFirst5", 0}, {"nohardafter20", 1}, {"harderlevels", 0}, {"easypackV1", 0},
        {"oneshoton", 0}, {"easylevels", "[1][2]"}, {"harderbigbosses", 1}, {"hardOneOn", 1},
        {"hardOnePeriod", 4}, {"hardEROneOn", 0}, {"agressionbaron", 0}, {"comboon", 1},
        {"buildingon", 1}, {"bossbuildings", 1}, {"castlebooster", 0}, {"nocastleyesgift", 0},
        {"bgaction", 0}, {"playerlife", 2}, {"immortallife", 2},
        // The difficulty curve's health tiers by level band (LevelCurve): off in the code, the
        // shipped values switch it on and tune it.
        {"curveon", 0}, {"curvefloorbase", 1}, {"curvefloorstep", 0}, {"curvefloormax", 1000},
        {"curvecapabove", 1000}, {"curvebossbase", 1}, {"curvebossstep", 0}, {"curvebossmax", 1000},
        {"curvebosscapabove", 1000}, {"curvecrowdrelief", 0}, {"curvelifeafter20", 0}, {"curvefireafter20", 100},
        // Level end, failure and popups.
        {"quicklevelpass", 1}, {"carklevelfreq", 5}, {"freeboosteron", 0}, {"spinnerwithbooster", 1},
        {"rankatlevelend", 0}, {"skinmode", 1}, {"giftpack2", 1}, {"failbooster", 1}, {"revive", 0},
        {"rateus1", 8}, {"rateus2", 25}, {"rateus3", 35}, {"popupcontrol", 0}, {"popupcontrol2", 1},
        {"rankRange", 10},
        // Menu and buttons.
        {"noEnterance", 0}, {"renklimenu", 0}, {"gasrewardedmenu", 0}, {"taptostart", 0},
        {"startbuttonbarv2", 1}, {"startbuttonbar", 0}, {"mainTutorial", 1}, {"spinonmenu", 1},
        {"fuelgbuttonOn", 0}, {"goldedPurchases", 0}, {"hidebanner", 0}, {"backtomenuad", 0},
        {"menuadtrigger", 0}, {"menuadtimer", 0},
        // Fuel and upgrades.
        {"newmenu", 1}, {"newmenu2", 1}, {"halffuel", 0}, {"fuelPriceVal", 90}, {"multiplegasprice", 0},
        {"recoverfuelcdwn", 0}, {"recoverfueltime", 10800}, {"recoverfuelBy", 70}, {"rewardedarmor", 0},
        {"noarmorscreen", 0}, {"upgradereminder", 0}, {"upgradereminderLvl", 6},
        // Ads.
        {"intfreq", 30}, {"intStart", 2}, {"menuads", 0}, {"appopen", 1},
        // Meta game.
        {"skinmenureward", 300}, {"missionsOn", 0}, {"collectable_prd", 15}, {"collectable_egg", 10},
        {"collectable_key", 35}, {"collectable_nal", 70}, {"collectable_star", 90},
        {"treasureAppearTime", 300}, {"treasureCountdownTotalTime", 180}, {"treasureearnval", 500},
        {"maingiftgold", 500},
        {"mainwheelmax", 10}, {"mainwheelspeed", 15}, {"spinner1", 2}, {"spinner2", 3}, {"timeevent", 1},
        {"orderedBoosters", 1}, {"earnedGoldUnit", 3},
        // Rank, tournament and connectivity.
        {"rankButtonOn", 0}, {"rankButtonPositionOn", 0}, {"tournamenton", 1}, {"tournamentlevel", 1},
        {"racebuttonticket", 0}, {"internetprotect", 0},
        // Offline earnings.
        {"offlineearningson", 0}, {"offlineearningsminutes", 120}, {"offlineearningval", 150},
        {"offlineearningsnotion", 0},
    };
    const int armor[] = {500, 500, 500, 600, 600, 600, 700, 700, 900, 1000, 1200, 2000, 2500, 2500};
    for (int i = 0; i < 14; ++i) d["armorlvl" + std::to_string(i + 2)] = armor[i];
    const int skinLevel[] = {7, 14, 21, 30, 40, 50, 60, 70, 80, 90, 100, 110, 125, 140, 155, 170, 200};
    const int skinPrice[] = {500, 600, 700, 800, 900, 1000, 1200, 1300, 1400, 1500, 1600, 2000, 2100, 2200, 2300, 2400, 2500};
    for (int id = 1; id <= 17; ++id) {
        d["skinlvl" + std::to_string(id + 1) + "n"] = skinLevel[id - 1];
        d["skinlvl" + std::to_string(id + 1) + "price"] = skinPrice[id - 1];
    }
    return d;
}

// The table above is the game's key list with its code defaults; the values the studio ships
// are laid over it, so a player who never fetched anything plays the shipped game, not the
// harder one the code defaults describe.
} // namespace

std::map<std::string, RemoteValue> RemoteConfigStartup::defaultsWith(std::string_view shippedText) {
    std::map<std::string, RemoteValue> d = buildDefaults();
    try {
        for (auto& [key, value] : LocalRemoteConfig::parseSource(std::string(shippedText))) {
            // A key the game does not know is a typo in the file: nothing would ever read it.
            if (!d.contains(key)) Log::debug("***Shipped remote value for an unknown key: " + key);
            d[key] = std::move(value);
        }
    } catch (const std::exception& e) {
        Log::debug(std::string("***Shipped remote values unreadable, the code defaults stand: ") + e.what());
    }
    return d;
}

const std::map<std::string, RemoteValue>& RemoteConfigStartup::defaults() {
    static const std::map<std::string, RemoteValue> table = defaultsWith(shippedRemoteValuesText());
    return table;
}

void RemoteConfigStartup::awake() { setDefaultConfigs(); }

void RemoteConfigStartup::start() { fetchedOK = false; }

void RemoteConfigStartup::setDefaultConfigs() {
    if (RemoteConfig* rc = GameServices::remoteConfig) rc->setDefaults(defaults());
}

void RemoteConfigStartup::initFB() {
    fetchCompleted = false;
    RemoteConfig* rc = GameServices::remoteConfig;
    guarded("Remote config check failed", [&] {
        if (!rc) throw std::runtime_error("no remote configuration service");
        Ref<RemoteConfigStartup> self(this);
        rc->checkDependencies([self](DependencyStatus status) {
            if (status == DependencyStatus::Available) {
                Log::debug("Remote config dependencies available");
                if (RemoteConfigStartup* m = self.get()) m->fetchIt();
            } else {
                Log::debug("Could not resolve all remote config dependencies: unavailable");
            }
        });
    });
}

void RemoteConfigStartup::remoteInit() {
    if (fetchedOK) {
        Log::debug("***ALREADY FETCHED!");
        return;
    }
    initFB();
}

void RemoteConfigStartup::fetchIt() {
    RemoteConfig* rc = GameServices::remoteConfig;
    if (!rc) return;
    // Only logs, flags and the activation request happen here: this runs on the service's
    // worker thread, so it touches no scene object.
    // The weak handle keeps a scene that is reloaded meanwhile from being touched after it went.
    std::weak_ptr<Component> weak = weak_from_this();
    rc->fetch(0, [weak](const FetchResult& result) {
        if (auto alive = weak.lock()) static_cast<RemoteConfigStartup*>(alive.get())->FetchComplete(result);
    });
}

void RemoteConfigStartup::FetchComplete(const FetchResult& result) {
    RemoteConfig* rc = GameServices::remoteConfig;
    if (result.outcome == FetchOutcome::Failed) {
        Log::debug("Fetch encountered an error.");
    } else {
        Log::debug("Fetch completed successfully!");
        fetchedOK = true;
    }
    if (rc) {
        const FetchInfo info = rc->info();
        switch (info.status) {
        case LastFetchStatus::Pending: Log::debug("Latest Fetch call still pending."); break;
        case LastFetchStatus::Throttled:
            Log::debug("Fetch throttled until " + (info.throttledUntil ? info.throttledUntil->format() : std::string("?")));
            break;
        case LastFetchStatus::Failure:
        case LastFetchStatus::NoFetchYet: Log::debug("Fetch failed for unknown reason"); break;
        case LastFetchStatus::Success: {
            std::weak_ptr<Component> weak = weak_from_this();
            rc->activate([weak](bool activated) {
                if (!activated) return;
                if (auto alive = weak.lock()) static_cast<RemoteConfigStartup*>(alive.get())->onValuesActivated();
            });
            Log::debug(" Last Fetch Date: " + (info.fetchTime ? info.fetchTime->format() : std::string("?")));
            Log::debug("Remote data loaded and ready.");
            break;
        }
        }
    }
    fetchCompleted = true;
}

void RemoteConfigStartup::onValuesActivated() {
    // The hub may be gone with its scene, or not have read its values yet (then it reads these).
    if (!hubPresent()) return;
    GlobalVariables& hub = theHub();
    if (hub.remoteValuesApplied) guarded("arrived remote values", [&] { hub.applyArrivedRemoteValues(); });
}

} // namespace zumbrel
