/*
 * Serves the game's HTTP interface on top of a score store. A request first passes the rate
 * limiter, then its route, which checks the input, changes the store if it is a save, and answers
 * with a board read afterwards through replyBoard. Handlers report trouble by throwing, and the
 * exception handler turns that into a status and a JSON error. The logger runs last and closes the
 * timing that the pre-routing handler opened on the same thread. bind must succeed before run,
 * which then serves until stop.
 */
#include "server/ScoreServer.h"

#include "server/ScoreRequest.h"
#include "server/WireRecords.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace zumbrel::server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kApi = "/api";

const std::string kStartData = std::string(kApi) + "/basic/zumbrel/starter/data/";
// This path and the tournament board's end in a slash because the uid follows; the others are
// matched whole.
const std::string kBoard = std::string(kApi) + "/basic/zumbrel/start/get/";
const std::string kSave = std::string(kApi) + "/basic/zumbrel/save";
const std::string kNick = std::string(kApi) + "/basic/zumbrel/nickupdate";
const std::string kTournamentBoard = std::string(kApi) + "/basic/zumbrel/start/gettrnmnt/";
const std::string kTournamentSave = std::string(kApi) + "/basic/zumbrel/savetrnmnt";
const std::string kHealth = std::string(kApi) + "/health";

// The time each request started, per worker thread: httplib answers a request on one thread
// from the first byte to the log line.
thread_local std::chrono::steady_clock::time_point requestStart;
// Cleared after each log line, so a request that is logged without having reached the pre-routing
// handler shows 0 ms and not the time since an earlier request on this thread.
thread_local bool requestStarted = false;

// Uses the steady clock so that a change of the system time can neither refill nor drain the rate
// limiter's buckets.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sendError(httplib::Response& res, int status, const std::string& message) {
    nlohmann::ordered_json body;
    body["error"] = message;
    body["status"] = status;
    res.status = status;
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; by
    // default dump would throw on them.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

void sendRecord(httplib::Response& res, const std::string& json) {
    res.status = 200;
    res.set_content(json, kJson);
}

// Tells the fallback routes a wrong method from a wrong path. A board path counts only with
// something after its last slash, so one without a uid is unknown.
bool knownPath(const std::string& path) {
    for (const auto& exact : {kStartData, kSave, kNick, kTournamentSave, kHealth})
        if (path == exact) return true;
    for (const auto& prefix : {kBoard, kTournamentBoard})
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// The character after the type decides: "Application/JSON; charset=utf-8" passes,
// "application/jsonp" does not. The lambda takes an unsigned char because tolower is undefined for
// negative values.
bool isJsonContent(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string want = "application/json";
    return type.compare(0, want.size(), want) == 0 && (type.size() == want.size() || type[want.size()] == ';' ||
                                                       type[want.size()] == ' ');
}

ScoreItem rowItem(const BoardRow& row) {
    ScoreItem item;
    item.rank = row.rank;
    item.uid = row.uid;
    item.nick = row.nick;
    item.score = row.score;
    return item;
}

} // namespace

ScoreServer::ScoreServer(const ServerConfig& config, ScoreStore& store, const ServerClock& clock, AccessLog& log)
    : config_(config),
      store_(store),
      clock_(clock),
      log_(log),
      schedule_(config.tournament),
      limiter_(config.rateLimit),
      http_(std::make_unique<httplib::Server>()) {
    // At least one worker is needed, or no request would ever be served.
    const int threads = std::max(1, config_.threads);
    // httplib calls this when it starts listening, well after the constructor has returned, so the
    // count is captured by value. It also takes ownership of the pool.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Replies are small and written in pieces; without this, delayed ACKs add 40 ms to each.
    http_->set_tcp_nodelay(true);
    // httplib answers a larger body with 413, and the error handler below supplies the message.
    http_->set_payload_max_length(config_.maxBodyBytes);
    // A connection holds a worker thread while it is open, so idle and slow ones are let go
    // soon: a whole request of the game is a few hundred bytes.
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(1);
    http_->set_read_timeout(2, 0);
    http_->set_write_timeout(5, 0);
    routes();
}

// Defaulted here, where httplib.h is included, so that deleting the server sees a complete type.
ScoreServer::~ScoreServer() = default;

// Gives the rate limiter and the log the same idea of who is calling. With the forwarded header
// trusted, "A, B" yields B.
std::string ScoreServer::clientAddress(const httplib::Request& req) const {
    if (config_.trustForwardedFor && req.has_header("X-Forwarded-For")) {
        // Our proxy appends the address it saw; earlier entries are whatever the client wrote.
        std::string all = req.get_header_value("X-Forwarded-For");
        const auto comma = all.rfind(',');
        std::string last = comma == std::string::npos ? all : all.substr(comma + 1);
        // For an entry of nothing but spaces, find_first_not_of returns npos and the whole text is
        // erased, so the connection's own address is used.
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

// The common ending of the board, save and nick routes. The tournament's id and end date go out
// with the world board as well, so callers pass a period in either case.
void ScoreServer::replyBoard(int32_t boardId, const std::string& uid, const BoardShape& shape,
                             const TournamentPeriod& period, httplib::Response& res) {
    // A store failure here throws before anything is written to the response, leaving the
    // exception handler to answer.
    const Board board = store_.board(boardId, uid, shape);
    ScoreResult result;
    for (const auto& row : board.top) result.top10.push_back(rowItem(row));
    for (const auto& row : board.around) result.rest.push_back(rowItem(row));
    result.rank = board.rank;
    result.httpStatus = 200;
    result.tournamentId = period.id;
    result.tournamentEndDate = formatServerTime(period.endSeconds);
    sendRecord(res, zumbrel::JsonRecord::write(result));
}

void ScoreServer::routes() {
    using httplib::Request;
    using httplib::Response;
    auto& http = *http_;

    http.set_pre_routing_handler([this](const Request& req, Response& res) {
        requestStart = std::chrono::steady_clock::now();
        requestStarted = true;
        // Refusing here means that a request over the limit reaches no route and costs no store
        // call. Health checks are counted like the rest.
        if (!limiter_.allow(clientAddress(req), steadySeconds())) {
            res.set_header("Retry-After", "1");
            sendError(res, 429, "too many requests");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http.set_logger([this](const Request& req, const Response& res) {
        const double ms = requestStarted
                              ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count()
                              : 0.0;
        requestStarted = false;
        log_.request(clientAddress(req), req.method, req.path, res.status, ms);
    });

    // httplib calls this for error statuses in general, including those our own handlers set, so a
    // body that is already there must be kept.
    http.set_error_handler([](const Request&, Response& res) {
        if (!res.body.empty()) return;
        const char* message = res.status == 413 ? "the body is too large"
                              : res.status == 404 ? "no such path"
                              : res.status == 405 ? "method not allowed"
                              : res.status >= 500 ? "internal error"
                                                  : "bad request";
        sendError(res, res.status, message);
    });

    // The narrower types are caught first, since BadRequest is a std::exception too and would
    // otherwise be answered as a 500. The last two cases only log and fall through to the general
    // reply.
    http.set_exception_handler([this](const Request&, Response& res, std::exception_ptr ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const BadRequest& e) {
            sendError(res, e.status(), e.what());
            return;
        } catch (const StoreError& e) {
            // The store's message may name a file or a host; it goes to our log, not the client.
            log_.note(std::string("store failure: ") + e.what());
            sendError(res, 503, "the score store is unavailable");
            return;
        } catch (const std::exception& e) {
            log_.note(std::string("request failed: ") + e.what());
        } catch (...) {
            log_.note("request failed");
        }
        sendError(res, 500, "internal error");
    });

    // The content type is checked before parsing, so a wrong one gives 415 whatever the body
    // holds. The routes capture this lambda by copy because it is local and they outlive this
    // method.
    auto checkedUpdate = [this](const Request& req, ScoreRequest::Kind kind) {
        if (!isJsonContent(req)) throw BadRequest(415, "the body must be application/json");
        return ScoreRequest::parse(req.body, kind, config_.requestLimits);
    };

    http.Get(kHealth, [this](const Request&, Response& res) {
        nlohmann::ordered_json body;
        const bool ok = store_.healthy();
        body["status"] = ok ? "ok" : "unavailable";
        body["backend"] = store_.backendName();
        body["systemTime"] = formatServerTime(clock_.nowSeconds());
        // The body is written for 503 as well, so a failed check still names the backend and shows
        // the server's time.
        res.status = ok ? 200 : 503;
        res.set_content(body.dump(), kJson);
    });

    http.Get(kStartData, [this](const Request&, Response& res) {
        RemoteData data;
        data.systemTime = formatServerTime(clock_.nowSeconds());
        // Copied from the first value, not read from the clock again, so the two cannot differ.
        data.systemTime2 = data.systemTime;
        data.version = config_.startData.version;
        data.adFreqInSec = config_.startData.adFreqInSec;
        data.startAdLevel = config_.startData.startAdLevel;
        data.httpStatus = 200;
        sendRecord(res, zumbrel::JsonRecord::write(data));
    });

    // The pattern takes whatever follows the slash, further slashes included; checkUid then
    // refuses all but digits, so such a path gives 400 and not 404.
    http.Get(kBoard + "(.+)", [this](const Request& req, Response& res) {
        const std::string uid = req.matches[1];
        ScoreRequest::checkUid(uid);
        replyBoard(kWorldBoard, uid, config_.worldBoard, schedule_.at(clock_.nowSeconds()), res);
    });

    http.Get(kTournamentBoard + "(.+)", [this](const Request& req, Response& res) {
        const std::string uid = req.matches[1];
        ScoreRequest::checkUid(uid);
        // Read once and passed on, so that the board, its id and its end date describe the same
        // tournament.
        const TournamentPeriod period = schedule_.at(clock_.nowSeconds());
        replyBoard(period.id, uid, config_.tournamentBoard, period, res);
    });

    http.Post(kSave, [this, checkedUpdate](const Request& req, Response& res) {
        const PlayerUpdate update = checkedUpdate(req, ScoreRequest::Kind::ScoreSave);
        // The save comes first so that the reply already shows its effect. The two are separate
        // store calls, and another player's save may land between them.
        store_.saveBest(update);
        replyBoard(kWorldBoard, update.uid, config_.worldBoard, schedule_.at(clock_.nowSeconds()), res);
    });

    http.Post(kNick, [this, checkedUpdate](const Request& req, Response& res) {
        const PlayerUpdate update = checkedUpdate(req, ScoreRequest::Kind::NickUpdate);
        // Only the uid and nick are passed on; parse checked the score but left it out of the
        // update.
        store_.updateNick(update.uid, update.nick);
        replyBoard(kWorldBoard, update.uid, config_.worldBoard, schedule_.at(clock_.nowSeconds()), res);
    });

    http.Post(kTournamentSave, [this, checkedUpdate](const Request& req, Response& res) {
        const PlayerUpdate update = checkedUpdate(req, ScoreRequest::Kind::TournamentSave);
        // The clock is read once: the save and its reply belong to the same tournament even when
        // the request straddles the end.
        const TournamentPeriod period = schedule_.at(clock_.nowSeconds());
        store_.saveTournament(period.id, update);
        replyBoard(period.id, update.uid, config_.tournamentBoard, period, res);
    });

    // Whatever no route above took: a known path with the wrong method, or an unknown path.
    auto fallback = [](const Request& req, Response& res) {
        if (knownPath(req.path)) sendError(res, 405, "method not allowed");
        else sendError(res, 404, "no such path");
    };
    // httplib tries the patterns of a method in the order they were added, so these must stay
    // below the real routes. A GET on the save path ends here and gets 405.
    http.Get(".*", fallback);
    http.Post(".*", fallback);
    http.Put(".*", fallback);
    http.Patch(".*", fallback);
    http.Delete(".*", fallback);
    http.Options(".*", fallback);
}

// Port 0 lets the system choose a free port, and the return value is the one in use. Both ways of
// failing come out as a port of 0 or less, and port_ is reset to 0 before the throw.
int ScoreServer::bind() {
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.bind);
    } else {
        port_ = http_->bind_to_port(config_.bind, config_.port) ? config_.port : -1;
    }
    if (port_ <= 0) {
        port_ = 0;
        throw std::runtime_error("cannot listen on " + config_.bind + ":" + std::to_string(config_.port));
    }
    return port_;
}

// Blocks the calling thread until the server stops, so stop has to come from another one.
void ScoreServer::run() {
    http_->listen_after_bind();
}

void ScoreServer::stop() {
    http_->stop();
}

} // namespace zumbrel::server
