#include "game/online/NetworkManager.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/Clock.h"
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

void NetworkManager::awake() { generateTime = deviceClock().now(); }

void NetworkManager::start() {
    dateOk = false;
    remoteData.reset();
    startProcess();
}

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
                          std::function<void(NetworkManager&, const HttpReply&)> done) {
    HttpClient* client = http();
    if (!client) throw std::runtime_error("no HTTP client");
    Ref<NetworkManager> self(this);
    auto complete = [self, done = std::move(done)](const HttpReply& reply) {
        if (NetworkManager* me = self.get()) done(*me, reply);
    };
    ++requestsSent;
    if (method == "POST")
        client->postJson(url, std::move(body), std::move(complete), kTimeoutSeconds);
    else
        client->get(url, std::move(complete), kTimeoutSeconds);
}

// --- start data and the server clock ---

void NetworkManager::startProcess() {
    const DateTime now = deviceClock().now();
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
    Log::debug("--->" + std::to_string(remoteData->version) + " " + boolText(dateOk));
    Log::debug("--->" + remoteData->systemTime);
    return true;
}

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
    Log::debug("***Game Data is updated!");
    if (remoteData->adFreqInSec > 1) Log::debug("***Adfreq is updated!");
    if (remoteData->startAdLevel > 0) Log::debug("***StartAdLevel is updated!");
}

// --- the world board ---

void NetworkManager::getRankData() {
    const std::string url = api() + getBasics + uidSegment();
    Log::debug("->" + url);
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

void NetworkManager::getTournamentData() {
    const std::string url = api() + getBasicsTournament + uidSegment();
    Log::debug("->" + url);
    show(theHub().rankManager->loadingScoreBoard, true);
    auto done = [url](NetworkManager& me, const HttpReply& reply) {
        if (!reply.success) {
            Log::debug("ERR:" + reply.error + " URL:" + url);
            me.fail();
            return;
        }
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
        fail();
    }
}

// --- saves ---

std::string NetworkManager::scoreItemJson(int score) const {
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
        const char* path = kind == Save::Score ? saveData : kind == Save::Nick ? nickData : saveDataTournament;
        send("POST", api() + path, scoreItemJson(score),
             [kind, useResult](NetworkManager& me, const HttpReply& reply) { me.onSave(kind, useResult, reply); });
    } catch (const std::exception& e) {
        Log::debug(std::string("ERR:") + e.what());
    }
}

void NetworkManager::onSave(Save kind, bool useResult, const HttpReply& reply) {
    if (!reply.success) {
        Log::debug("ERR:" + reply.error);
        return;
    }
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
        if (useResult)
            rank->enterNickReturnAction();
        else
            rank->setRank(result);
    } catch (const std::exception& e) {
        if (kind != Save::Tournament) Log::debug("***ERROR SAVING GAME");
        Log::debug(std::string("Err: ") + e.what());
    }
}

} // namespace zumbrel
