/*
 * Answers HTTP requests from the score store or from local state, and turns what goes wrong on the
 * way into JSON errors. The transport first passes the head to screen(), which picks the route
 * number, may refuse, and tells whether the work can block. handle() then runs that route and maps
 * exceptions to statuses, and finished() counts and logs the outcome. Saves go through parsing,
 * the write guard and the store in that order, so a refused score does not get as far as the save.
 * writesFailing_ carries the fate of recent writes over to the health check and the metrics.
 */
#include "server/ScoreServer.h"

#include "server/BoardJson.h"
#include "server/ScoreRequest.h"
#include "server/WireRecords.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace zumbrel::server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

constexpr std::string_view kStartData = "/api/basic/zumbrel/starter/data/";
constexpr std::string_view kBoard = "/api/basic/zumbrel/start/get/";
constexpr std::string_view kSave = "/api/basic/zumbrel/save";
constexpr std::string_view kNick = "/api/basic/zumbrel/nickupdate";
constexpr std::string_view kTournamentBoard = "/api/basic/zumbrel/start/gettrnmnt/";
constexpr std::string_view kTournamentSave = "/api/basic/zumbrel/savetrnmnt";
constexpr std::string_view kHealth = "/api/health";
constexpr std::string_view kMetrics = "/metrics";

// A steady clock keeps the limiter's time from jumping when the system clock is set.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

HttpReply errorReply(int status, std::string_view message) {
    HttpReply r;
    r.status = status;
    r.contentType = kJson;
    r.body = "{\"error\":";
    appendJsonString(r.body, message);
    r.body += ",\"status\":" + std::to_string(status) + "}";
    return r;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Ignores case and allows parameters: "Application/JSON; charset=utf-8" passes,
// "application/jsonp" does not, because the character after the type must be a semicolon or a
// space. That character is read only once the prefix matched and the lengths differ, so the index
// is in range.
bool isJsonContent(std::string_view value) {
    std::string type(value);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string want = "application/json";
    return type.compare(0, want.size(), want) == 0 && (type.size() == want.size() || type[want.size()] == ';' ||
                                                       type[want.size()] == ' ');
}

struct RouteMatch {
    ScoreServer::Route route = ScoreServer::Other;
    bool post = false;      // the route's method: POST, else GET (and HEAD)
    bool knownPath = false; // a route's path, whatever the method
};

RouteMatch match(std::string_view path) {
    using S = ScoreServer;
    if (path == kStartData) return {S::StartData, false, true};
    if (path == kSave) return {S::Save, true, true};
    if (path == kNick) return {S::Nick, true, true};
    if (path == kTournamentSave) return {S::TournamentSave, true, true};
    if (path == kHealth) return {S::Health, false, true};
    if (path == kMetrics) return {S::MetricsText, false, true};
    // The path must be longer than the prefix, so a board path without a uid counts as unknown.
    // What follows the prefix is judged later by checkUid.
    if (path.size() > kBoard.size() && startsWith(path, kBoard)) return {S::Board, false, true};
    if (path.size() > kTournamentBoard.size() && startsWith(path, kTournamentBoard))
        return {S::TournamentBoard, false, true};
    return {};
}

bool isApi(std::string_view path) {
    return path == "/api" || startsWith(path, "/api/");
}

} // namespace

// guard_ is built from schedule_, so schedule_ has to stay declared before it in the class. The
// metric names stand in the order of the Route enum; a new route needs its name at the same
// position.
ScoreServer::ScoreServer(const ServerConfig& config, ScoreStore& store, const ServerClock& clock, AccessLog& log)
    : config_(config),
      store_(store),
      clock_(clock),
      log_(log),
      schedule_(config.tournament),
      guard_(config.guard, store, schedule_),
      limiter_(config.rateLimit),
      metrics_({"start_data", "board", "save", "nick", "tournament_board", "tournament_save", "health", "metrics",
                "web", "other"}) {
    if (!config_.webRoot.empty()) web_ = std::make_unique<StaticFiles>(config_.webRoot);
    HttpLimits limits = config_.http;
    limits.ioThreads = std::max(1, config_.threads);
    limits.maxBodyBytes = config_.maxBodyBytes;
    // Built last, since it gets this object as its handler and the handler's methods use the
    // members set up above. HttpHandler is a private base, so the cast is possible only inside the
    // class.
    http_ = std::make_unique<HttpServer>(limits, static_cast<HttpHandler&>(*this));
}

ScoreServer::~ScoreServer() {
    // The transport goes first, while the limiter, metrics and log that its callbacks use still
    // exist.
    http_.reset();
}

std::string ScoreServer::clientAddress(const HttpRequest& req) const {
    if (config_.trustForwardedFor && req.hasHeader("X-Forwarded-For")) {
        // Our proxy appends the address it saw; earlier entries are whatever the client wrote.
        const std::string_view all = req.header("X-Forwarded-For");
        const auto comma = all.rfind(',');
        // For "a, b" this leaves " b", trimmed below to "b"; a header without a comma is taken
        // whole.
        std::string_view last = comma == std::string_view::npos ? all : all.substr(comma + 1);
        while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
        while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
        // A blank last entry names nobody, so the peer address is used instead.
        if (!last.empty()) return std::string(last);
    }
    return req.peer;
}

// Decides from the head only, so nothing here may depend on the body. The route is set before the
// first refusal, so that refused requests carry a route number too.
HttpHandler::Admission ScoreServer::screen(const HttpRequest& head) {
    Admission a;
    const RouteMatch m = match(head.path);
    // With a web directory "/index.html" becomes Web, without one Other. "/api/nope" is Other in
    // both cases, so a mistyped API path gets the JSON 404 and not an answer from the static
    // files.
    a.route = m.knownPath ? m.route : (web_ && !isApi(head.path) ? Web : Other);
    // Asked before the path and method are judged, so requests that would end in 404 or 405 pass
    // through the limiter too.
    if (!limiter_.allow(clientAddress(head), steadySeconds())) {
        a.refusal = errorReply(429, "too many requests");
        a.refusal->headers.emplace_back("Retry-After", "1");
        return a;
    }
    if (a.route == Web) return a; // the static files answer their own methods
    if (!m.knownPath) {
        a.refusal = errorReply(404, "no such path");
        return a;
    }
    const bool methodOk = m.post ? head.method == "POST" : (head.method == "GET" || head.method == "HEAD");
    if (!methodOk) {
        a.refusal = errorReply(405, "method not allowed");
        return a;
    }
    if (m.post && !isJsonContent(head.header("Content-Type"))) {
        a.refusal = errorReply(415, "the body must be application/json");
        return a;
    }
    // Start data and metrics wait on nothing and fall to the default; a board read blocks only
    // when the store has to leave this process's memory.
    switch (m.route) {
    case Board:
    case TournamentBoard: a.blocking = !store_.readsFromMemory(); break;
    case Save:
    case Nick:
    case TournamentSave:
    case Health: a.blocking = true; break; // a commit or a round trip to wait for
    default: a.blocking = false;
    }
    return a;
}

// The specific exception types are caught before std::exception, which would take them all. A
// BadRequest leaves writesFailing_ as it was, since a refused request says nothing about whether
// the store can write.
void ScoreServer::handle(const HttpRequest& request, int route, HttpReply& reply) {
    const bool write = route == Save || route == Nick || route == TournamentSave;
    try {
        this->route(request, route, reply);
        // Reached only when the write went through. Board reads leave the flag alone, because a
        // store that can be read may still refuse writes.
        if (write) writesFailing_.store(false, std::memory_order_relaxed);
    } catch (const BadRequest& e) {
        reply = errorReply(e.status(), e.what());
    } catch (const KeyTaken&) {
        // Two first saves with different keys: the other one's claim committed first.
        if (write) writesFailing_.store(false, std::memory_order_relaxed);
        reply = errorReply(403, "this key is not the player's");
    } catch (const StoreError& e) {
        // The store's message may name a file or a host; it goes to our log, not the client.
        log_.note(std::string("store failure: ") + e.what());
        metrics_.storeError();
        if (write) writesFailing_.store(true, std::memory_order_relaxed);
        reply = errorReply(503, "the score store is unavailable");
    } catch (const std::exception& e) {
        log_.note(std::string("request failed: ") + e.what());
        reply = errorReply(500, "internal error");
    }
}

void ScoreServer::replyBoard(const BoardParts& parts, const TournamentPeriod& period, const std::string& reader,
                             HttpReply& reply) const {
    reply.status = 200;
    reply.contentType = kJson;
    // Only the reader's own row names its uid.
    writeBoardReply(reply.body, parts, period, reader);
}

void ScoreServer::route(const HttpRequest& request, int route, HttpReply& reply) {
    auto checkedUpdate = [&](ScoreRequest::Kind kind) {
        return ScoreRequest::parse(request.body, kind, config_.requestLimits);
    };
    BoardParts parts;
    switch (route) {
    // screen() hands out Web only when web_ exists, so the pointer is not tested here.
    case Web: return web_->serve(request, reply);
    case Health: {
        const bool reachable = store_.healthy();
        const bool writes = !writesFailing_.load(std::memory_order_relaxed);
        // Degraded: the store answers but the last write to it failed (a full disk, a read-only
        // Redis replica). Boards are still served; saves are not, so a balancer should look away.
        const char* status = !reachable ? "unavailable" : writes ? "ok" : "degraded";
        // A reachable store whose last write failed gives 503 with the text "degraded"; only both
        // conditions together give 200.
        reply.status = reachable && writes ? 200 : 503;
        reply.contentType = kJson;
        reply.body = std::string("{\"status\":\"") + status + "\",\"backend\":";
        appendJsonString(reply.body, store_.backendName());
        reply.body += ",\"systemTime\":";
        appendJsonString(reply.body, formatServerTime(clock_.nowSeconds()));
        reply.body += writes ? ",\"writes\":\"ok\"}" : ",\"writes\":\"failing\"}";
        return;
    }
    case MetricsText:
        reply.status = 200;
        reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
        reply.body = metrics_.text({http_->openConnections(), http_->refusedConnections(),
                                    writesFailing_.load(std::memory_order_relaxed)});
        return;
    case StartData: {
        RemoteData data;
        data.systemTime = formatServerTime(clock_.nowSeconds());
        data.systemTime2 = data.systemTime;
        data.version = config_.startData.version;
        data.adFreqInSec = config_.startData.adFreqInSec;
        data.startAdLevel = config_.startData.startAdLevel;
        data.httpStatus = 200;
        reply.status = 200;
        reply.contentType = kJson;
        reply.body = zumbrel::JsonRecord::write(data);
        return;
    }
    case Board: {
        const std::string uid(request.path.substr(kBoard.size()));
        ScoreRequest::checkUid(uid);
        store_.boardParts(kWorldBoard, uid, config_.worldBoard, parts);
        return replyBoard(parts, schedule_.at(clock_.nowSeconds()), uid, reply);
    }
    case TournamentBoard: {
        const std::string uid(request.path.substr(kTournamentBoard.size()));
        ScoreRequest::checkUid(uid);
        const TournamentPeriod period = schedule_.at(clock_.nowSeconds());
        store_.boardParts(period.id, uid, config_.tournamentBoard, parts);
        return replyBoard(parts, period, uid, reply);
    }
    // Writes: the player's key first (WriteGuard.h), then whether play can have reached the score.
    case Save: {
        // Not const: the guard may put claimKeyHash and paceAt into it, and the store commits them
        // together with the score.
        PlayerUpdate update = checkedUpdate(ScoreRequest::Kind::ScoreSave);
        const int64_t now = clock_.nowSeconds();
        // admit() has to come first, because the pace check works from the record it returns, with
        // the player's earlier score and its time.
        const GuardRecord record = guard_.admit(request.header(kPlayerKeyHeader), update);
        guard_.checkWorldScore(record, update, now);
        store_.saveBestThenBoard(update, config_.worldBoard, parts);
        return replyBoard(parts, schedule_.at(now), update.uid, reply);
    }
    case Nick: {
        const PlayerUpdate update = checkedUpdate(ScoreRequest::Kind::NickUpdate);
        // The store's nick call takes no PlayerUpdate and so has no place for a claimKeyHash; the
        // key has to be settled here, before the write.
        guard_.admit(update.uid, request.header(kPlayerKeyHeader));
        store_.updateNickThenBoard(update.uid, update.nick, config_.worldBoard, parts);
        return replyBoard(parts, schedule_.at(clock_.nowSeconds()), update.uid, reply);
    }
    case TournamentSave: {
        PlayerUpdate update = checkedUpdate(ScoreRequest::Kind::TournamentSave);
        // The clock is read once: the save and its reply belong to the same tournament even when
        // the request straddles the end.
        const int64_t now = clock_.nowSeconds();
        // The period chosen here serves the check, the save and the reply; asking the schedule
        // again for the reply could name another tournament.
        const TournamentPeriod period = guard_.tournamentFor(request.header(kTournamentHeader), now);
        const GuardRecord record = guard_.admit(request.header(kPlayerKeyHeader), update);
        guard_.checkTournamentScore(record, period, update, now);
        store_.saveTournamentThenBoard(period.id, update, config_.tournamentBoard, parts);
        return replyBoard(parts, period, update.uid, reply);
    }
    default: reply = errorReply(404, "no such path");
    }
}

// A negative route, one that was not chosen, counts as Other. The metrics take seconds and the log
// milliseconds, so 250 is passed to the first as 0.25. An empty method or path is logged as a
// dash, which keeps the fields of the line in place.
void ScoreServer::finished(const HttpRequest& request, int route, int status, double millis) {
    metrics_.request(route < 0 ? Other : route, status, millis / 1000.0);
    log_.request(clientAddress(request), request.method.empty() ? "-" : request.method,
                 request.path.empty() ? "-" : request.path, status, millis);
}

int ScoreServer::bind() {
    // Kept for port(): with a configured port of 0 this is the free one that was picked.
    port_ = http_->bind(config_.bind, config_.port);
    return port_;
}

void ScoreServer::run() {
    http_->run();
}

void ScoreServer::stop() {
    http_->stop();
}

} // namespace zumbrel::server
