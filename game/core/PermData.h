#pragma once
// The player's saved values. Loaded once at start-up; every setter writes through to the store
// at once, so nothing is lost if the game is killed between two actions. A few values live for
// one run only (the level's points and the interstitial clock).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class RemoteValues;
class Store;

class PermData : public Behaviour<PermData> {
public:
    PermData() = default;

    // Persisted values (see init() for the keys and defaults).
    int sessionStart = 0;
    int gold = 0;
    int hiscore = 0;
    int hiscore2 = 0;
    int consent = 0;
    int rateus = 0;
    int vibration = 1;
    int sound = 1;
    int rankVal = 0;
    int savedLevel = 1;
    std::string uid;
    // The player's own secret towards the score server ("playerKey"): made once with the uid,
    // sent with every save so that only this installation can change its rows. Never logged.
    std::string playerKey;
    std::string nick;
    int nickEntered = 0;
    std::string scoreBoard;
    std::optional<std::string> nextMainGiftTime;
    std::optional<std::string> nextFuelRecoverTime;
    std::optional<std::string> lastOfflineEarningTime;

    // Run-only values.
    int score = 0;
    int adFreqInSec = 90;
    int startAdLevel = 1;
    bool isInterstitialInit = false;
    DateTime interstitialTime;
    bool rateUsClicked = false;

    // The store this component reads and writes; the game scene sets it before init().
    void setStore(Store* store) { store_ = store; }
    Store* store() const { return store_; }

    void init();

    void setSavedLevel(int level);
    void setRankVal(int rank);
    void setScoreBoard(const std::string& board);
    void setNick(const std::string& value);
    void setConsent(int choice);
    void setNickEntered();
    // The nick the player entered was refused by the server: the nick panel comes back.
    void clearNickEntered();
    void setRatedUs();
    void vibrationOff();
    void vibrationOn();
    void soundsOff();
    void soundsOn();
    void increaseAndSaveSessionStarted(int amount);
    void increaseAndSaveGold(int amount);
    void setAndSaveHiScore(int amount);
    void setAndSaveHiScore2(int amount);
    void saveNextMainGiftTime(const std::string& value);
    void saveNextFuelRecoverTime(const std::string& value);
    void saveLastOfflineEarningTime(const std::string& value);
    void resetNextFuelRecoverTime();
    void setUid();

    bool isConsentResponsed() const;
    bool nextMainGiftTimeExists() const { return nextMainGiftTime.has_value(); }
    bool nextFuelRecoverTimeExists() const;

    // The interstitials' spacing in seconds (intfreq) and the first level that has them.
    void applyRemote(const RemoteValues& values);

    void setInterstitialTime(int seconds);
    // Starts the wait for the next interstitial now, unless `sparesInterstitialWait` says the
    // one just shown was a bonus (the golden path) that must not push the next one back.
    void setInterstitialTime();
    // Plugged in by the level's owner when the hub starts (the saved data knows no level).
    std::function<bool()> sparesInterstitialWait;

    static int64_t nanoTime();
    // The uid number of a monotonic timestamp in nanoseconds: never negative (a device up for
    // 10.7 to 21.3 days used to give one, which the server refuses).
    static int64_t uidFromTimestamp(int64_t nanoseconds);
    // A stored uid as the server takes it: a negative one loses its sign; anything that is not
    // 1 to 20 decimal digits is none (nullopt), and a new one is made.
    static std::optional<std::string> repairedUid(const std::string& stored);
    // 64 hex digits from the system's random source.
    static std::string newPlayerKey();
    // What a saved key must look like to be sent (the server's rule).
    static bool validPlayerKey(const std::string& key);

private:
    void writeInt(const char* key, int value);
    void writeText(const char* key, const std::string& value);

    Store* store_ = nullptr;
};

} // namespace zumbrel
