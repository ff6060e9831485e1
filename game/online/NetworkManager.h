#pragma once
// The game's one client of the score server: the server clock, the world board, score and nick
// saves and the tournament's save and board. Every exchange is one request and one reply over
// the platform's HTTP client; replies arrive on the main thread between frames and are applied
// in the order they come. Nothing is retried and nothing queued: a failure is a log line and
// the previous state stays (the rank panel shows its failure indicator for the board fetch).

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "platform/ScoreRecords.h"

namespace zumbrel {

class HttpClient;
struct HttpReply;

class NetworkManager : public Behaviour<NetworkManager> {
public:
    // Paths under the server's "/api" prefix.
    static constexpr const char* getStartData = "/basic/zumbrel/starter/data/";
    static constexpr const char* getBasics = "/basic/zumbrel/start/get/";
    static constexpr const char* saveData = "/basic/zumbrel/save";
    static constexpr const char* nickData = "/basic/zumbrel/nickupdate";
    static constexpr const char* getBasicsTournament = "/basic/zumbrel/start/gettrnmnt/";
    static constexpr const char* saveDataTournament = "/basic/zumbrel/savetrnmnt";
    static constexpr double kTimeoutSeconds = 5.0;
    // The start data is asked for at most once per this many seconds.
    static constexpr double kStartDataThrottleSeconds = 10.0;

    ScoreResult scoreResult;
    ScoreResult tournamentResult;
    // The score server's clock: known once a reply carried its date (false until then, so the
    // fuel refill countdown does not start on the device's clock).
    bool dateOk = false;
    std::optional<RemoteData> remoteData;
    DateTime currentTime;
    // The server's clock now: `currentTime` as its reply carried it, plus the real time since it
    // was read (the reply's time itself stands still for the rest of the run).
    DateTime serverNow();
    DateTime generateTime;
    bool firstTime = true;

private:
    // When `currentTime` was read, in real seconds since start-up; stamped again whenever the
    // value changes, so a time set by other means counts from then.
    DateTime readTime_;
    double readAt_ = 0;
    bool readStamped_ = false;

public:

    void awake() override;
    void start() override;

    void startProcess();
    void getRankData();
    void updateServer(int score, bool useResult);
    // Sends the saved nick to the score server (score 0: the nick changes, not the score).
    void updateNick();
    void updateServerTournament(int score);
    void getTournamentData();
    bool check();
    DateTime convertDate(const std::string& systemTime);

    // "http://host:port/api" from the build settings.
    std::string api() const;
    // The request body: the player's row with `score`.
    std::string scoreItemJson(int score) const;
    // Requests sent since the component woke, for tests and the driver.
    int requestsSent = 0;

private:
    enum class Save { Score, Nick, Tournament };
    HttpClient* http() const;
    void send(const std::string& method, const std::string& url, std::string body,
              std::function<void(NetworkManager&, const HttpReply&)> done);
    void postScore(Save kind, int score, bool useResult);
    void onStartData(const HttpReply& reply, const std::string& url);
    void onRankData(const HttpReply& reply, const std::string& url);
    void onSave(Save kind, bool useResult, const HttpReply& reply);
    void fail();
    void setGameData();
};

} // namespace zumbrel
