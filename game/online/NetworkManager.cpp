#include "game/online/NetworkManager.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "platform/HttpClient.h"
#include "platform/JsonRecord.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

using namespace hub_detail;


namespace {

std::string boolText(bool b) { return b ? "True" : "False"; }

// The application's version as the platform reports it; empty when there is none.
std::string appVersion() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->device) return "";
    try {
        return p->device->appVersion();
    } catch (const std::exception&) {
        return "";
    }
}

// The uid is a decimal number; anything else a damaged save might hold is escaped, so it can
// only ever name one path segment.
std::string pathSegment(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The character must be unsigned: a negative value would be invalid for isalnum and would
    // index hex out of range. A slash, 0x2F, becomes %2F, its high four bits giving the 2 and its
    // low four the F.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The start data carries two token members; they never reach the log in clear.
std::string masked(const std::string& replyText) {
    try {
        nlohmann::ordered_json j = JsonRecord::parse(replyText);
        if (j.is_object())
            for (const char* key : {"accessToken", "refreshToken"})
                if (auto it = j.find(key); it != j.end() && it->is_string() && !it->get<std::string>().empty())
                    *it = "***";
        // The indent of -1 keeps the text on one line, and the replace handler substitutes invalid
        // UTF-8 where the default would throw.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception&) {
        return replyText;
    }
}

std::string uidSegment() {
    PermData* perm = theHub().permData.get();
    return perm ? pathSegment(perm->uid) : std::string();
}

} // namespace

// Gives the throttle in startProcess a starting time; the first request ignores it because
// firstTime lets that one through.
void NetworkManager::awake() { generateTime = deviceClock().now(); }

void NetworkManager::start() {
    dateOk = false;
    remoteData.reset();
    startProcess();
}

// Without a platform the base is empty, but no request goes out with it: http returns null in the
// same case and send throws.
std::string NetworkManager::api() const {
    PlatformServices* p = GameServices::platform;
    return p ? p->settings.scoreServerApi() : std::string();
}

HttpClient* NetworkManager::http() const {
    PlatformServices* p = GameServices::platform;
    return p ? p->http.get() : nullptr;
}

// Sends one request; the reply is handled on the main thread, and only while this component
// lives: a reply to a torn-down game scene has nobody left to tell.
void NetworkManager::send(const std::string& method, const std::string& url, std::string body,
                          std::function<void(NetworkManager&, const HttpReply&)> done,
                          std::vector<std::pair<std::string, std::string>> headers) {
    HttpClient* client = http();
    if (!client) throw std::runtime_error("no HTTP client");
    Ref<NetworkManager> self(this);
    auto complete = [self, done = std::move(done)](const HttpReply& reply) {
        if (NetworkManager* me = self.get()) done(*me, reply);
    };
    ++requestsSent;
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    if (method == "POST") {
        request.headers = {{"Content-Type", "application/json"}};
        request.body = std::move(body);
    }
    for (auto& h : headers) request.headers.push_back(std::move(h));
    client->send(std::move(request), std::move(complete));
}

// --- start data and the server clock ---

void NetworkManager::startProcess() {
    const DateTime now = deviceClock().now();
    // Calls that come too soon after the last attempt are dropped silently. The time is stored
    // before sending, so a failed request also starts the waiting period again.
    if (!firstTime && now.secondsSince(generateTime) < kStartDataThrottleSeconds) return;
    firstTime = false;
    generateTime = now;
    const std::string url = api() + getStartData;
    try {
        send("GET", url, "", [url](NetworkManager& me, const HttpReply& reply) { me.onStartData(reply, url); });
    } catch (const std::exception& e) {
        Log::debug(std::string("ERR:") + e.what());
        Log::debug("---->" + url);
    }
}

DateTime NetworkManager::serverNow() {
    if (!readStamped_ || readTime_.micros() != currentTime.micros()) {
        readTime_ = currentTime;
        readAt_ = Time::realtimeSinceStartup;
        readStamped_ = true;
    }
    return currentTime.addSeconds(Time::realtimeSinceStartup - readAt_);
}

void NetworkManager::onStartData(const HttpReply& reply, const std::string& url) {
    if (!reply.success) {
        Log::debug("ERR:" + reply.error);
        Log::debug("---->" + url);
        return;
    }
    answered();
    try {
        remoteData = JsonRecord::read<RemoteData>(reply.body);
        Log::debug("----> " + masked(JsonRecord::write(*remoteData)) + " - " + std::to_string(remoteData->version));
        dateOk = check();
        if (dateOk) {
            currentTime = convertDate(remoteData->systemTime);
            readTime_ = currentTime;
            readAt_ = Time::realtimeSinceStartup;
            readStamped_ = true;
        }
        if (dateOk) {
            Log::debug("***DATA VERSION: " + std::to_string(remoteData->version));
            setGameData();
        } else {
            Log::debug("***DATA CORRUPTED! - " + masked(reply.body));
        }
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

bool NetworkManager::check() {
    if (!remoteData) {
        Log::debug("***DATA IS NULL");
        return false;
    }
    // dateOk still has its value from before this check, since the caller assigns the result only
    // after the return.
    Log::debug("--->" + std::to_string(remoteData->version) + " " + boolText(dateOk));
    Log::debug("--->" + remoteData->systemTime);
    return true;
}

// The outcome is reported through dateOk as well. On failure the returned value is a default
// DateTime, which means nothing without that flag.
DateTime NetworkManager::convertDate(const std::string& systemTime) {
    try {
        if (std::optional<DateTime> t = DateTime::parseServer(systemTime)) {
            Log::debug("**PARSED :" + systemTime);
            dateOk = true;
            return *t;
        }
        Log::debug("**NOT PARSED :" + systemTime);
    } catch (const std::exception&) {
    }
    dateOk = false;
    return DateTime();
}

// The advertising timing stays with the ad policy; the server's values are only reported.
void NetworkManager::setGameData() {
    // remoteData must be set here; onStartData calls this only after check has found it present.
    Log::debug("***Game Data is updated!");
    if (remoteData->adFreqInSec > 1) Log::debug("***Adfreq is updated!");
    if (remoteData->startAdLevel > 0) Log::debug("***StartAdLevel is updated!");
}

// --- the world board ---

void NetworkManager::getRankData() {
    const std::string url = api() + getBasics + uidSegment();
    Log::debug("->" + url);
    // The loading mark goes up before sending, so each way out has to take it down: fail does it
    // for errors and onRankData for a successful reply.
    show(theHub().rankManager->loadingScoreBoard, true);
    try {
        send("GET", url, "", [url](NetworkManager& me, const HttpReply& reply) { me.onRankData(reply, url); });
    } catch (const std::exception& e) {
        Log::debug(std::string("ERR:") + e.what() + " URL:" + url);
        fail();
    }
}

void NetworkManager::onRankData(const HttpReply& reply, const std::string& url) {
    if (!reply.success) {
        Log::debug("ERR:" + reply.error + " URL:" + url);
        fail();
        return;
    }
    answered();
    try {
        RankManager* rank = theHub().rankManager.get();
        show(rank->loadingScoreBoard, false);
        // Read before anything is stored: a malformed reply must not replace a good cache.
        scoreResult = JsonRecord::read<ScoreResult>(reply.body);
        theHub().permData->setScoreBoard(reply.body);
        rank->setRank(scoreResult);
        rank->initList(scoreResult);
    } catch (const std::exception& e) {
        fail();
        Log::debug(std::string("Err: ") + e.what());
    }
}

void NetworkManager::fail() {
    // A reply may land while the game scene is being torn down: then there is no board to mark.
    if (!hubPresent()) return;
    GlobalVariables& hub = theHub();
    show(hub.rankManager->loadingScoreBoard, false);
    show(hub.rankManager->failedScoreBoard, true);
}

void NetworkManager::getTournamentData() { requestTournamentBoard(true); }

void NetworkManager::fetchCurrentTournament() { requestTournamentBoard(false); }

// The rank panel's indicators are switched only for the operation the panel knows of.
void NetworkManager::requestTournamentBoard(bool indicators) {
    const std::string url = api() + getBasicsTournament + uidSegment();
    Log::debug("->" + url);
    if (indicators) show(theHub().rankManager->loadingScoreBoard, true);
    auto done = [url, indicators](NetworkManager& me, const HttpReply& reply) {
        if (!reply.success) {
            Log::debug("ERR:" + reply.error + " URL:" + url);
            if (indicators) me.fail();
            return;
        }
        me.answered();
        try {
            me.tournamentResult = JsonRecord::read<ScoreResult>(reply.body);
            theHub().tournamentManager->fillTournamentPanel(me.tournamentResult);
        } catch (const std::exception& e) {
            Log::debug(std::string("Err: ") + e.what());
        }
    };
    try {
        send("GET", url, "", done);
    } catch (const std::exception& e) {
        Log::debug(std::string("ERR:") + e.what() + " URL:" + url);
        if (indicators) fail();
    }
}

// --- saves ---

std::string NetworkManager::scoreItemJson(int score) const {
    // Only the score comes from the caller; the uid, nick and saved level are taken from the
    // permanent data at the moment of sending.
    PermData* perm = theHub().permData.get();
    ScoreItem item;
    item.uid = perm->uid;
    item.nick = perm->nick;
    item.appver = appVersion();
    // The diamond counter of the save format; nothing in this game changes it.
    item.diamond = "0";
    item.score = score;
    item.savedLevel = perm->savedLevel;
    return JsonRecord::write(item);
}

void NetworkManager::updateServer(int score, bool useResult) { postScore(Save::Score, score, useResult); }

// A nick change sends the same full record as the other saves, with 0 in the score field.
void NetworkManager::updateNick() { postScore(Save::Nick, 0, false); }

void NetworkManager::updateServerTournament(int score) { postScore(Save::Tournament, score, false); }

void NetworkManager::postScore(Save kind, int score, bool useResult) {
    try {
        PermData* perm = theHub().permData.get();
        if (perm->nick.empty()) {
            Log::debug("***** DONE NOTHING");
            return;
        }
        Log::debug("***GAME IS SAVING... ");
        // Only the newest save of a kind matters: the server keeps a player's best score, the
        // nick goes with every save, and a tournament score only grows.
        Outgoing& o = outbox_[static_cast<int>(kind)];
        o.useResult = (o.pending && o.useResult) || useResult;
        o.pending = true;
        o.score = score;
        if (kind == Save::Tournament)
            o.tournamentId = theHub().tournamentManager ? theHub().tournamentManager->progress.tournamentId() : 0;
        ++o.generation;
        // A new save is a new chance: the back-off starts over.
        retries_ = 0;
        if (!o.inFlight) transmit(kind);
    } catch (const std::exception& e) {
        Log::debug(std::string("ERR:") + e.what());
    }
}

void NetworkManager::transmit(Save kind) {
    Outgoing& o = outbox_[static_cast<int>(kind)];
    const char* path = kind == Save::Score ? saveData : kind == Save::Nick ? nickData : saveDataTournament;
    std::vector<std::pair<std::string, std::string>> headers;
    const std::string& key = theHub().permData->playerKey;
    if (!key.empty()) headers.emplace_back(kPlayerKeyHeader, key);
    if (kind == Save::Tournament && o.tournamentId > 0)
        headers.emplace_back(kTournamentHeader, std::to_string(o.tournamentId));
    const int generation = o.generation;
    const bool useResult = o.useResult;
    o.inFlight = true;
    try {
        send("POST", api() + path, scoreItemJson(o.score),
             [kind, generation, useResult](NetworkManager& me, const HttpReply& reply) {
                 me.onSave(kind, generation, useResult, reply);
             },
             std::move(headers));
    } catch (const std::exception& e) {
        o.inFlight = false;
        Log::debug(std::string("ERR:") + e.what());
        scheduleRetry();
    }
}

bool NetworkManager::retryable(const HttpReply& reply) {
    return reply.status == 0 || reply.status == 408 || reply.status == 429 || reply.status >= 500;
}

double NetworkManager::retryDelay(int attempt, const std::string& uid) {
    double delay = kFirstRetrySeconds;
    for (int i = 0; i < attempt && delay < kMaxRetrySeconds; ++i) delay *= 2;
    delay = std::min(delay, kMaxRetrySeconds);
    // The spread comes from the uid, not the game's random draws, which seeded runs replay.
    const size_t h = std::hash<std::string>{}(uid + "/" + std::to_string(attempt));
    return delay * (1.0 + 0.25 * static_cast<double>(h % 1000) / 1000.0);
}

void NetworkManager::onSave(Save kind, int generation, bool useResult, const HttpReply& reply) {
    Outgoing& o = outbox_[static_cast<int>(kind)];
    o.inFlight = false;
    const bool superseded = o.generation != generation;
    if (reply.success) {
        if (!superseded) {
            o.pending = false;
            o.useResult = false;
        }
        applySave(kind, useResult, reply);
        answered();
    } else if (retryable(reply)) {
        Log::debug("ERR:" + reply.error);
        if (kind == Save::Score && useResult) guarded("nick panel", [] { theHub().rankManager->nickSaveDelayed(); });
        scheduleRetry();
        return;
    } else {
        if (!superseded) {
            o.pending = false;
            o.useResult = false;
        }
        refused(kind, useResult, reply);
    }
    // A newer save of this kind waited for this one's answer.
    if (superseded && o.pending && !o.inFlight) transmit(kind);
}

void NetworkManager::applySave(Save kind, bool useResult, const HttpReply& reply) {
    try {
        ScoreResult result = JsonRecord::read<ScoreResult>(reply.body);
        if (kind == Save::Tournament) {
            tournamentResult = std::move(result);
            theHub().tournamentManager->fillTournamentPanel(tournamentResult);
            return;
        }
        theHub().permData->setScoreBoard(reply.body);
        if (kind == Save::Nick) return;
        RankManager* rank = theHub().rankManager.get();
        // A nick save that went out again later answers a panel the player may have closed.
        if (useResult && showing(rank->nickArea))
            rank->enterNickReturnAction();
        else
            rank->setRank(result);
        // A board on screen shows the score the server now holds.
        if (!useResult && showing(rank->scoreboardArea)) rank->initList(result);
    } catch (const std::exception& e) {
        if (kind != Save::Tournament) Log::debug("***ERROR SAVING GAME");
        Log::debug(std::string("Err: ") + e.what());
    }
}

void NetworkManager::refused(Save kind, bool useResult, const HttpReply& reply) {
    // The server's error record says why; it is our server's text, kept out of the way of
    // anything but the log.
    std::string why = reply.error;
    try {
        const nlohmann::ordered_json j = JsonRecord::parse(reply.body);
        if (j.is_object() && j.contains("error") && j["error"].is_string()) why += ": " + j["error"].get<std::string>();
    } catch (const std::exception&) {
    }
    Log::debug("***SAVE REFUSED " + why);
    if (kind == Save::Score && useResult) guarded("nick panel", [] { theHub().rankManager->nickSaveRefused(); });
    // The tournament these points were for is over: learn the one running now.
    if (kind == Save::Tournament && reply.status == 409) fetchCurrentTournament();
}

void NetworkManager::answered() {
    retries_ = 0;
    flushPending();
}

void NetworkManager::flushPending() {
    for (Save kind : {Save::Score, Save::Nick, Save::Tournament}) {
        Outgoing& o = outbox_[static_cast<int>(kind)];
        if (o.pending && !o.inFlight) transmit(kind);
    }
}

void NetworkManager::scheduleRetry() {
    if (retryCR_.running()) return;
    if (retries_ >= kMaxRetries) {
        Log::debug("***Saves wait for the next answer of the server");
        return;
    }
    const double seconds = retryDelay(retries_, theHub().permData->uid);
    ++retries_;
    retryCR_ = startRoutine(retryProcess(seconds));
}

Routine NetworkManager::retryProcess(double seconds) {
    co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    flushPending();
}

} // namespace zumbrel
