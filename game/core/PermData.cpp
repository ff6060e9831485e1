#include "game/core/PermData.h"
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <random>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/SavedNumber.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {
// The integer keys in the order init() reads them, with the value an absent key stands for and
// the range a saved value must be in (see SavedNumber.h: out of range reads as the nearest
// bound, with a log line; never a level 0 or -1, never a number that overflows where it is used).
struct IntKey {
    const char* key;
    int PermData::*field;
    int fallback;
    int64_t min;
    int64_t max;
};
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// Gold may dip below zero when a caller spends without checking (the balance is theirs to
// test), by a price or two; a save far below that is no balance a player could have.
constexpr int64_t kGoldFloor = -1'000'000;
const IntKey kIntKeys[] = {
    {"sessionStart", &PermData::sessionStart, 0, 0, kIntMax}, {"gold", &PermData::gold, 0, kGoldFloor, kIntMax},
    {"hiscore", &PermData::hiscore, 0, 0, kIntMax},           {"hiscore2", &PermData::hiscore2, 0, 0, kIntMax},
    {"consent", &PermData::consent, 0, 0, 2},                 {"rateus", &PermData::rateus, 0, 0, 1},
    {"vibration", &PermData::vibration, 1, 0, 1},             {"sound", &PermData::sound, 1, 0, 1},
    {"rankVal", &PermData::rankVal, 0, 0, kIntMax},           {"savedLevel", &PermData::savedLevel, 1, 1, 9999},
};
} // namespace

void PermData::writeInt(const char* key, int value) {
    if (store_) store_->setInt(key, value);
}

void PermData::writeText(const char* key, const std::string& value) {
    if (store_) store_->setString(key, value);
}

void PermData::init() {
    if (!store_) store_ = GameServices::store;
    adFreqInSec = 90;
    for (const IntKey& k : kIntKeys) this->*k.field = readSavedInt(store_, k.key, k.fallback, k.min, k.max);

    auto storedUid = store_ ? store_->getString("uid") : std::nullopt;
    std::optional<std::string> repaired = storedUid ? repairedUid(*storedUid) : std::nullopt;
    if (storedUid && repaired != storedUid)
        Log::debug("PermData: saved uid " + *storedUid + " is not one the server takes; " +
                   (repaired ? "read as " + *repaired : std::string("a new one is made")));
    uid = repaired ? *repaired : std::to_string(nanoTime());

    // Made once per installation; a damaged one was never accepted by the server, so a new one
    // loses nothing.
    auto storedKey = store_ ? store_->getString("playerKey") : std::nullopt;
    if (storedKey && validPlayerKey(*storedKey)) {
        playerKey = *storedKey;
    } else {
        if (storedKey) Log::debug("PermData: saved player key is damaged; a new one is made");
        playerKey = newPlayerKey();
        writeText("playerKey", playerKey);
    }

    nick = store_ ? store_->stringOr("nick", "") : "";
    nickEntered = readSavedInt(store_, "nickEntered", 0, 0, 1);
    scoreBoard = store_ ? store_->stringOr("scoreBoard", "") : "";

    nextMainGiftTime = store_ ? store_->getString("nextMainGiftTimeN") : std::nullopt;
    nextFuelRecoverTime = store_ ? store_->getString("nextFuelRecoverTime") : std::nullopt;
    lastOfflineEarningTime = store_ ? store_->getString("lastOfflineEarningTime") : std::nullopt;

    setUid();
    setInterstitialTime(15);
}

void PermData::setSavedLevel(int level) {
    savedLevel = level;
    writeInt("savedLevel", level);
}
void PermData::setRankVal(int rank) {
    rankVal = rank;
    writeInt("rankVal", rank);
}
void PermData::setScoreBoard(const std::string& board) {
    scoreBoard = board;
    writeText("scoreBoard", board);
}
void PermData::setNick(const std::string& value) {
    nick = value;
    writeText("nick", value);
}
void PermData::setConsent(int choice) {
    consent = choice;
    writeInt("consent", choice);
}
void PermData::setNickEntered() {
    nickEntered = 1;
    writeInt("nickEntered", 1);
}
void PermData::clearNickEntered() {
    nickEntered = 0;
    writeInt("nickEntered", 0);
}
void PermData::setRatedUs() {
    rateus = 1;
    writeInt("rateus", 1);
}
void PermData::vibrationOff() {
    vibration = 0;
    writeInt("vibration", 0);
}
void PermData::vibrationOn() {
    vibration = 1;
    writeInt("vibration", 1);
}
void PermData::soundsOff() {
    sound = 0;
    writeInt("sound", 0);
}
void PermData::soundsOn() {
    sound = 1;
    writeInt("sound", 1);
}
void PermData::increaseAndSaveSessionStarted(int amount) {
    sessionStart = saturatingAdd(sessionStart, amount, 0);
    writeInt("sessionStart", sessionStart);
}
void PermData::increaseAndSaveGold(int amount) {
    // No floor here on purpose: callers check the balance before they spend. The sum saturates,
    // so no amount can wrap the balance round.
    gold = saturatingAdd(gold, amount);
    writeInt("gold", gold);
}
void PermData::setAndSaveHiScore(int amount) {
    hiscore = amount;
    writeInt("hiscore", amount);
    setAndSaveHiScore2(amount);
}
void PermData::setAndSaveHiScore2(int amount) {
    hiscore2 = amount;
    writeInt("hiscore2", amount);
}
void PermData::saveNextMainGiftTime(const std::string& value) {
    nextMainGiftTime = value;
    writeText("nextMainGiftTimeN", value);
}
void PermData::saveNextFuelRecoverTime(const std::string& value) {
    nextFuelRecoverTime = value;
    writeText("nextFuelRecoverTime", value);
}
void PermData::saveLastOfflineEarningTime(const std::string& value) {
    lastOfflineEarningTime = value;
    writeText("lastOfflineEarningTime", value);
}
void PermData::resetNextFuelRecoverTime() {
    nextFuelRecoverTime.reset();
    if (store_) store_->remove("nextFuelRecoverTime");
}
void PermData::setUid() {
    writeText("uid", uid);
    Log::debug("Uid: " + uid);
}

bool PermData::isConsentResponsed() const { return store_ && store_->has("consent"); }

bool PermData::nextFuelRecoverTimeExists() const {
    return store_ && store_->has("nextFuelRecoverTime") && nextFuelRecoverTime.has_value();
}

void PermData::setInterstitialTime(int seconds) {
    interstitialTime = deviceClock().now().addSeconds(-seconds);
    isInterstitialInit = true;
}

void PermData::setInterstitialTime() {
    try {
        // Saved data is also used without a game scene (unit tests of the store); nothing is
        // plugged in then and there is no golden path to spare.
        if (sparesInterstitialWait && sparesInterstitialWait()) return;
        interstitialTime = deviceClock().now();
        isInterstitialInit = true;
    } catch (const std::exception& e) {
        Log::debug(std::string("setInterstitialTime: ") + e.what());
    }
}

int64_t PermData::nanoTime() {
    const auto t = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
    return uidFromTimestamp(t);
}

int64_t PermData::uidFromTimestamp(int64_t t) {
    // ((t × 10000) ÷ 10000) × 100 in 64-bit arithmetic. The product wraps on a machine that has
    // been up for days (unsigned arithmetic gives that wrap without undefined behaviour), and the
    // wrapped quotient may be negative; its magnitude is below 10^15, so taking it and the × 100
    // cannot overflow. The uid only has to be a number that differs between installs.
    const uint64_t product = static_cast<uint64_t>(t) * 10000u;
    const int64_t divided = static_cast<int64_t>(product) / 10000;
    return (divided < 0 ? -divided : divided) * 100;
}

std::optional<std::string> PermData::repairedUid(const std::string& stored) {
    std::string digits = !stored.empty() && stored[0] == '-' ? stored.substr(1) : stored;
    if (digits.empty() || digits.size() > 20) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return digits;
}

std::string PermData::newPlayerKey() {
    static const char* hex = "0123456789abcdef";
    std::string key;
    try {
        std::random_device source;
        for (int i = 0; i < 8; ++i) {
            const uint32_t word = source();
            for (int n = 0; n < 8; ++n) key += hex[(word >> (n * 4)) & 15];
        }
    } catch (const std::exception& e) {
        // No random source (never seen on a phone or a desktop): a generator seeded from both
        // clocks and this object's address still differs from every other installation.
        Log::debug(std::string("PermData: no random source for the player key: ") + e.what());
        std::seed_seq seed{static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                           static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&key))};
        std::mt19937_64 gen(seed);
        key.clear();
        for (int i = 0; i < 4; ++i) {
            const uint64_t word = gen();
            for (int n = 0; n < 16; ++n) key += hex[(word >> (n * 4)) & 15];
        }
    }
    return key;
}

bool PermData::validPlayerKey(const std::string& key) {
    if (key.size() < 32 || key.size() > 128) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

void PermData::applyRemote(const RemoteValues& values) {
    adFreqInSec = values.number("intfreq");
    startAdLevel = values.number("intStart");
}

} // namespace zumbrel
