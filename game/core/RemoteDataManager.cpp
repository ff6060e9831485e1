#include "game/core/RemoteDataManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/RemoteConfig.h"

namespace zumbrel {

namespace {

// The sane range of each remote number that reaches arithmetic: a value from outside (a
// mistyped console entry, a hostile source) is taken at the nearest bound, with one log line
// per key, so no remote value can overflow a sum, make a price negative or a ball immortal.
// Values inside the range are used exactly as they come. Switches (0/1) need no range: they
// are only ever compared.
struct Range {
    int min;
    int max;
};
constexpr int kDay = 86400;
constexpr int kMoney = 10'000'000;

std::optional<Range> rangeOf(const std::string& key) {
    static const std::map<std::string, Range> kRanges = {
        {"enemyhealthadd", {0, 100}},       {"playerlife", {0, 10}},           {"immortallife", {0, 10}},
        {"hardOnePeriod", {1, 1000}},       {"carklevelfreq", {1, 1000}},      {"rankRange", {0, 1000}},
        {"rateus1", {0, 9999}},             {"rateus2", {0, 9999}},            {"rateus3", {0, 9999}},
        {"fuelPriceVal", {1, kMoney}},      {"recoverfueltime", {1, 30 * kDay}}, {"recoverfuelBy", {0, 100}},
        {"upgradereminderLvl", {0, 9999}},  {"intfreq", {0, kDay}},            {"intStart", {0, 9999}},
        {"menuadtimer", {0, kDay}},         {"skinmenureward", {0, kMoney}},   {"collectable_prd", {1, 1000}},
        {"treasureAppearTime", {1, 30 * kDay}}, {"treasureCountdownTotalTime", {1, 30 * kDay}},
        {"treasureearnval", {0, kMoney}},   {"maingiftgold", {0, kMoney}},   {"mainwheelmax", {1, 1000}},       {"mainwheelspeed", {1, 1000}},
        {"spinner1", {0, 100}},             {"spinner2", {0, 100}},            {"earnedGoldUnit", {0, 10000}},
        {"tournamentlevel", {0, 9999}},     {"offlineearningsminutes", {1, 365 * 24 * 60}},
        {"offlineearningval", {0, kMoney}},
    };
    if (auto it = kRanges.find(key); it != kRanges.end()) return it->second;
    // Families of keys: prices of armor and skins, levels of skins, collection goals.
    for (const char* prefix : {"armorlvl", "skinlvl", "collectable_"})
        if (key.rfind(prefix, 0) == 0) return Range{0, kMoney};
    return std::nullopt;
}

int bounded(const std::string& key, int value) {
    const auto range = rangeOf(key);
    if (!range || (value >= range->min && value <= range->max)) return value;
    const int clamped = std::clamp(value, range->min, range->max);
    static std::set<std::string> told;
    if (told.insert(key).second)
        Log::debug("Remote value " + key + " = " + std::to_string(value) + " is out of range; using " +
                   std::to_string(clamped));
    return clamped;
}

} // namespace

int RemoteDataManager::getData(const std::string& key) {
    try {
        RemoteConfig* rc = GameServices::remoteConfig;
        if (!rc) return 0;
        auto v = rc->getDouble(key);
        if (!v || !std::isfinite(*v)) return 0;
        const double t = std::trunc(*v);
        // Out of the 32-bit range there is no sensible integer; treat it like any bad value.
        if (t > std::numeric_limits<int>::max() || t < std::numeric_limits<int>::min()) return 0;
        return bounded(key, static_cast<int>(t));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string RemoteDataManager::getText(const std::string& key) {
    RemoteConfig* rc = GameServices::remoteConfig;
    if (!rc) return "";
    return rc->getText(key).value_or("");
}

} // namespace zumbrel
