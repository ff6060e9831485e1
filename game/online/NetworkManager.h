#pragma once
// The game's one client of the score server: the server clock, the world board, score and nick
// saves and the tournament's save and board. Every exchange is one request and one reply over
// the platform's HTTP client; replies arrive on the main thread between frames and are applied
// in the order they come.
//
// Saves are kept until the server has taken them: the latest score, nick and tournament save
// each wait in their own slot when the server cannot be reached, is busy (429) or fails (5xx),
// and go out again after a back-off (2 s doubling to at most 60 s, at most kMaxRetries tries in
// a row) or at once when any request of ours is answered again. A save the server refuses
// (another 4xx) is dropped with a log line; a refused nick is handed back to the nick panel.
// Every save carries the player's key in the kPlayerKeyHeader header, and a tournament save the
// number of the tournament its points belong to in kTournamentHeader.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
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
    static constexpr const char* kPlayerKeyHeader = "X-Zumbrel-Key";
    static constexpr const char* kTournamentHeader = "X-Zumbrel-Tournament";
    // Back-off of a save the server did not take: the first wait, the longest, and how many
    // tries in a row before the slot waits for the next save or answered request.
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kMaxRetrySeconds = 60.0;
    static constexpr int kMaxRetries = 20;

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
    // Asks for the board of the tournament running now, without the rank panel's indicators:
    // the client's tournament ended and the reply brings the next one's number.
    void fetchCurrentTournament();
    bool check();
    DateTime convertDate(const std::string& systemTime);

    // "http://host:port/api" from the build settings.
    std::string api() const;
    // The request body: the player's row with `score`.
    std::string scoreItemJson(int score) const;
    // Requests sent since the component woke, for tests and the driver.
    int requestsSent = 0;

    enum class Save { Score, Nick, Tournament };
    // True while a save of this kind waits for the server.
    bool pending(Save kind) const { return outbox_[static_cast<int>(kind)].pending; }
    int retriesInARow() const { return retries_; }
    // The wait before try `attempt` (0 first) of the player `uid`: doubling, capped, and spread
    // by up to a quarter so that players behind one address do not come back in step.
    static double retryDelay(int attempt, const std::string& uid);
    // A reply worth sending the save again for: no answer, 408, 429 or a server failure.
    static bool retryable(const HttpReply& reply);

private:
    struct Outgoing {
        bool pending = false;
        bool inFlight = false;
        int score = 0;
        bool useResult = false;
        int tournamentId = 0;
        int generation = 0; // grows with every newer save of this kind
    };
    HttpClient* http() const;
    void send(const std::string& method, const std::string& url, std::string body,
              std::function<void(NetworkManager&, const HttpReply&)> done,
              std::vector<std::pair<std::string, std::string>> headers = {});
    void postScore(Save kind, int score, bool useResult);
    void transmit(Save kind);
    void requestTournamentBoard(bool indicators);
    void onStartData(const HttpReply& reply, const std::string& url);
    void onRankData(const HttpReply& reply, const std::string& url);
    void onSave(Save kind, int generation, bool useResult, const HttpReply& reply);
    void applySave(Save kind, bool useResult, const HttpReply& reply);
    void refused(Save kind, bool useResult, const HttpReply& reply);
    // The server answered: whatever waits goes out now.
    void answered();
    void flushPending();
    void scheduleRetry();
    Routine retryProcess(double seconds);
    void fail();
    void setGameData();

    Outgoing outbox_[3];
    int retries_ = 0;
    RoutineHandle retryCR_;
};

} // namespace zumbrel
