/*
 * Counts a mission's progress, tells when it is done, words it for the panel and turns it into
 * saved JSON and back. Each increase method ignores steps of a kind the mission lacks, then counts
 * and saves the whole record at once. The kCounters table drives writing, reading and copying
 * alike, so the three agree on the same fields. Completion and progress share countedKinds; play
 * time stands apart, since it ends by a flag and not by a count.
 */
#include "game/meta/Mission.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/SavedNumber.h"
#include "game/core/SavedRecords.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {

std::string trimmed(const std::string& s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For blank or empty text b is the end and e the beginning, so the check gives an empty string
    // instead of an inverted range.
    return b < e ? std::string(b, e) : std::string();
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What the player calls the enemies a hunt can name; any other name is shown as it is.
std::string enemyWords(const std::string& name) {
    if (name == "enemy1") return "RED BLOBS";
    if (name == "twogunner") return "TWIN GUNNERS";
    if (name == "threehead") return "THREE-HEADS";
    // A prefix test: "hitterenemy2" also reads as HITTERS.
    if (name.rfind("hitterenemy", 0) == 0) return "HITTERS";
    if (name.rfind("minion", 0) == 0) return "MINIONS";
    return upper(name);
}

std::string plural(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The twelve goal and progress numbers, in the order the record declares them.
struct Counter {
    const char* name;
    int Mission::*field;
};
// The names are the keys of the saved JSON, so renaming one makes older saves lose that number. A
// new goal or progress field has to be added here to be saved, loaded and copied.
constexpr Counter kCounters[] = {
    {"targetCombo", &Mission::targetCombo},
    {"targetPlaytime", &Mission::targetPlaytime},
    {"targetHunt", &Mission::targetHunt},
    {"targetCastleCollect", &Mission::targetCastleCollect},
    {"targetCompleteGoldenPath", &Mission::targetCompleteGoldenPath},
    {"targetCompleteFuelGame", &Mission::targetCompleteFuelGame},
    {"currentCombo", &Mission::currentCombo},
    {"currentPlaytime", &Mission::currentPlaytime},
    {"currentHunt", &Mission::currentHunt},
    {"currentCastleCollect", &Mission::currentCastleCollect},
    {"currentCompleteGoldenPath", &Mission::currentCompleteGoldenPath},
    {"currentCompleteFuelGame", &Mission::currentCompleteFuelGame},
};

// (goal, progress) of the counted kinds, in the order completion looks at them.
std::array<std::pair<int, int>, 5> countedKinds(const Mission& m) {
    // progressText reports the first kind with a goal, so this order matters there; targetText
    // tests its goals in the same order and the two texts must stay in step.
    return {{{m.targetCastleCollect, m.currentCastleCollect},
             {m.targetCombo, m.currentCombo},
             {m.targetCompleteFuelGame, m.currentCompleteFuelGame},
             {m.targetCompleteGoldenPath, m.currentCompleteGoldenPath},
             {m.targetHunt, m.currentHunt}}};
}

} // namespace

// --- progress ---

void Mission::increaseCurrentCombo(const std::string& theCombo) {
    // A combo mission without a word to match counts nothing, even if theCombo is blank too.
    if (targetCombo <= 0 || comboname.empty()) return;
    // Both sides are trimmed but case still matters: " Great " matches "Great", not "GREAT".
    if (trimmed(theCombo) != trimmed(comboname)) return;
    currentCombo = saturatingAdd(currentCombo, 1, 0);
    saveCurrent();
}

void Mission::increasecurrentHunt(const std::string& name) {
    if (targetHunt <= 0) return;
    if (trimmed(name) != trimmed(enemyname)) return;
    currentHunt = saturatingAdd(currentHunt, 1, 0);
    saveCurrent();
}

void Mission::increasecurrentCastleCollect() {
    if (targetCastleCollect <= 0) return;
    currentCastleCollect = saturatingAdd(currentCastleCollect, 1, 0);
    saveCurrent();
}

void Mission::increasecurrentCompleteGoldenPath() {
    if (targetCompleteGoldenPath <= 0) return;
    currentCompleteGoldenPath = saturatingAdd(currentCompleteGoldenPath, 1, 0);
    saveCurrent();
}

void Mission::increasecurrentCompleteFuelGame() {
    if (targetCompleteFuelGame <= 0) return;
    currentCompleteFuelGame = saturatingAdd(currentCompleteFuelGame, 1, 0);
    saveCurrent();
}

bool Mission::isCompleted() const {
    // The goal > 0 test is vital: an unused kind holds 0 of 0, which would otherwise count as
    // reached.
    for (const auto& [goal, done] : countedKinds(*this))
        if (goal > 0 && done >= goal) return true;
    return playTimeCompleted;
}

std::string Mission::targetText() const {
    if (targetCastleCollect > 0) return "COLLECT " + plural(targetCastleCollect, "CASTLE FLAG", "CASTLE FLAGS");
    if (targetCombo > 0) return "MAKE " + plural(targetCombo, upper(trimmed(comboname)) + " COMBO",
                                                 upper(trimmed(comboname)) + " COMBOS");
    if (targetCompleteFuelGame > 0)
        return "WIN THE FUEL GAME'S TOP PRIZE " + plural(targetCompleteFuelGame, "TIME", "TIMES");
    if (targetCompleteGoldenPath > 0)
        return "FINISH " + plural(targetCompleteGoldenPath, "GOLDEN PATH", "GOLDEN PATHS");
    if (targetHunt > 0) return "DEFEAT " + std::to_string(targetHunt) + " " + enemyWords(trimmed(enemyname));
    if (targetPlaytime > 0) return "PLAY FOR " + plural(targetPlaytime, "MINUTE", "MINUTES");
    return "";
}

std::string Mission::progressText() const {
    // Progress may run past the goal while the prize is unclaimed, so 5 done of 3 shows as 3/3.
    for (const auto& [goal, done] : countedKinds(*this))
        if (goal > 0) return std::to_string(std::min(done, goal)) + "/" + std::to_string(goal);
    if (targetPlaytime > 0) return playTimeCompleted ? "DONE" : std::to_string(targetPlaytime) + " MIN";
    return "";
}

// --- saving ---

std::string Mission::toJson() const {
    // The members of a fresh record, in declaration order; only the goals, the progress and
    // playTimeCompleted carry this mission's values.
    nlohmann::ordered_json j;
    // These fixed values only keep the record's shape. Prize, words and index are not read back;
    // they come from the mission list.
    j["missionArea"] = {{"instanceID", 0}};
    j["goldReward"] = 0;
    j["pointReward"] = 0;
    j["comboname"] = "";
    j["enemyname"] = "";
    j["playTimeCompleted"] = playTimeCompleted;
    // ordered_json keeps insertion order, so the table's order is also the order in the text.
    for (const Counter& c : kCounters) j[c.name] = this->*c.field;
    j["index"] = 0;
    return j.dump();
}

std::optional<Mission> Mission::fromJson(const std::string& text) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next
    // check turns into an empty result.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::debug("***currentMissionJson unreadable, the mission starts afresh: " + text.substr(0, 80));
        return std::nullopt;
    }
    Mission m;
    for (const Counter& c : kCounters) {
        auto it = j.find(c.name);
        // A missing member or one that is not a whole number, such as 1.5 or "3", leaves its field
        // at 0.
        if (it == j.end() || !it->is_number_integer()) continue;
        // Progress is a count: a hostile number reads as the nearest count, never negative.
        constexpr int64_t kTop = std::numeric_limits<int>::max();
        // Unsigned values are capped before the cast, because one above the int64 range would turn
        // negative. So 3000000000 reads as 2147483647, and -5 takes the other path to 0.
        const int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), kTop))
                                                   : std::clamp<int64_t>(it->get<int64_t>(), 0, kTop);
        if (v != (it->is_number_unsigned() ? v : it->get<int64_t>()))
            Log::debug(std::string("***currentMissionJson ") + c.name + " " + it->dump() + " is out of range; read as " +
                       std::to_string(v));
        m.*c.field = static_cast<int>(v);
    }
    // playTimeCompleted is not taken back: an unclaimed play-time mission is played again.
    return m;
}

void Mission::saveCurrent() const {
    const std::string json = toJson();
    saved::missionJson.write(json);
    Log::debug("SAVED! - " + json);
}

void Mission::init(const Mission& other) {
    // Area, prize, comboname and enemyname stay as they are. A record from fromJson has them
    // empty, and copying those would leave a combo or hunt mission with nothing to match.
    for (const Counter& c : kCounters) this->*c.field = other.*c.field;
}

void Mission::reset() {
    Log::debug("Resetlendi!");
    // The goals are kept, so the record remains a mission of its kind and can be played again.
    playTimeCompleted = false;
    currentCombo = currentPlaytime = currentHunt = currentCastleCollect = 0;
    currentCompleteGoldenPath = currentCompleteFuelGame = 0;
}

} // namespace zumbrel
