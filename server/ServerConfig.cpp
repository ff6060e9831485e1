/*
 * Builds the server's configuration in layers: the defaults of ServerConfig, then the JSON from
 * --config, then the command line flags, and last the Redis password from the environment. The
 * JSON side is driven by tables that map a key to a small function, which checks the value and
 * writes it into the ServerConfig; sections of the file have tables of their own. What is not
 * mentioned keeps the value it had. Unknown names and bad values throw ConfigError, and settings
 * applied before that point stay in the object, so a caller of applyConfigJson must drop it after
 * an error.
 */
#include "server/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace zumbrel::server {

namespace {

using Json = nlohmann::json;

// Refuses 5.0 and a quoted "5" as well as values out of range; lo and hi themselves are allowed.
// The tables narrow the result to int32_t, int or size_t without a further check, so both bounds
// have to fit the target type.
int64_t intIn(const Json& j, const std::string& key, int64_t lo, int64_t hi) {
    if (!j.is_number_integer() && !j.is_number_unsigned())
        throw ConfigError("config: '" + key + "' must be an integer");
    // JSON integers above INT64_MAX are held as unsigned. Capping them first keeps the cast from
    // turning them negative: 18446744073709551615 becomes INT64_MAX and then fails against hi.
    const int64_t v = j.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX))
                                             : j.get<int64_t>();
    if (v < lo || v > hi)
        throw ConfigError("config: '" + key + "' must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

double numberIn(const Json& j, const std::string& key, double lo, double hi) {
    if (!j.is_number()) throw ConfigError("config: '" + key + "' must be a number");
    const double v = j.get<double>();
    // Written as a negated in-range test so that a NaN, for which both comparisons are false,
    // would be refused too.
    if (!(v >= lo && v <= hi)) throw ConfigError("config: '" + key + "' is out of range");
    return v;
}

std::string text(const Json& j, const std::string& key) {
    if (!j.is_string()) throw ConfigError("config: '" + key + "' must be a text");
    return j.get<std::string>();
}

bool flag(const Json& j, const std::string& key) {
    if (!j.is_boolean()) throw ConfigError("config: '" + key + "' must be true or false");
    return j.get<bool>();
}

// Days count from Sunday as 0, so "wednesday" and 3 give the same result. A name's place in the
// list is its number, so the order must stay.
int weekday(const Json& j, const std::string& key) {
    static const std::vector<std::string> names = {"sunday", "monday", "tuesday", "wednesday",
                                                   "thursday", "friday", "saturday"};
    if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) return static_cast<int>(i);
        throw ConfigError("config: '" + key + "' must be a weekday name in lower case or 0 to 6");
    }
    return static_cast<int>(intIn(j, key, 0, 6));
}

int minuteOfDay(const std::string& value, const std::string& key) {
    int h = -1, m = -1;
    char extra = 0;
    // The length test turns away "9:30". The %c is there to catch a leftover character: "9:30x"
    // has five characters but fills three fields, not two.
    if (value.size() != 5 || std::sscanf(value.c_str(), "%2d:%2d%c", &h, &m, &extra) != 2 || h < 0 || h > 23 ||
        m < 0 || m > 59)
        throw ConfigError("config: '" + key + "' must be a time \"HH:mm\"");
    // "20:00" becomes 20 * 60 + 0 = 1200.
    return h * 60 + m;
}

using Apply = void (*)(const Json&, const std::string&, ServerConfig&);

// Runs one table over one JSON object. The path in where is empty for the whole file and ends up
// in the messages, so a misspelt key in boards is reported as 'boards.tpo'. Keys absent from the
// object change nothing, so a section may name a single setting.
void applyObject(const Json& object, const std::string& where, ServerConfig& c,
                 const std::map<std::string, Apply>& keys) {
    if (!object.is_object()) throw ConfigError("config: '" + where + "' must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = where.empty() ? it.key() : where + "." + it.key();
        auto apply = keys.find(it.key());
        // An unknown key is an error and is not skipped, as a misspelt limit would otherwise leave
        // the default in force unnoticed.
        if (apply == keys.end()) throw ConfigError("config: unknown key '" + key + "'");
        apply->second(it.value(), key, c);
    }
}

// The lambdas in these tables capture nothing, which lets them convert to the plain function
// pointer Apply.
const std::map<std::string, Apply> kStartDataKeys = {
    {"version", [](const Json& j, const std::string& k, ServerConfig& c) { c.startData.version = int32_t(intIn(j, k, 0, INT32_MAX)); }},
    {"adFreqInSec", [](const Json& j, const std::string& k, ServerConfig& c) { c.startData.adFreqInSec = int32_t(intIn(j, k, 0, INT32_MAX)); }},
    {"startAdLevel", [](const Json& j, const std::string& k, ServerConfig& c) { c.startData.startAdLevel = int32_t(intIn(j, k, 0, INT32_MAX)); }},
};

const std::map<std::string, Apply> kTournamentKeys = {
    {"periodDays", [](const Json& j, const std::string& k, ServerConfig& c) { c.tournament.periodDays = int(intIn(j, k, 1, 366)); }},
    {"endWeekday", [](const Json& j, const std::string& k, ServerConfig& c) { c.tournament.endWeekday = weekday(j, k); }},
    {"endTime", [](const Json& j, const std::string& k, ServerConfig& c) { c.tournament.endMinuteOfDay = minuteOfDay(text(j, k), k); }},
};

// One section of the file feeds several parts of the configuration: the body size, the rate
// limiter, the HTTP transport and the request checks.
const std::map<std::string, Apply> kLimitKeys = {
    {"maxBodyBytes", [](const Json& j, const std::string& k, ServerConfig& c) { c.maxBodyBytes = size_t(intIn(j, k, 256, 1 << 20)); }},
    {"ratePerSecond", [](const Json& j, const std::string& k, ServerConfig& c) { c.rateLimit.perSecond = numberIn(j, k, 0, 1e9); }},
    {"rateBurst", [](const Json& j, const std::string& k, ServerConfig& c) { c.rateLimit.burst = numberIn(j, k, 1, 1e9); }},
    {"requestSeconds", [](const Json& j, const std::string& k, ServerConfig& c) { c.http.requestSeconds = numberIn(j, k, 0.1, 600); }},
    {"idleSeconds", [](const Json& j, const std::string& k, ServerConfig& c) { c.http.idleSeconds = numberIn(j, k, 0.1, 3600); }},
    {"maxConnections", [](const Json& j, const std::string& k, ServerConfig& c) { c.http.maxConnections = int(intIn(j, k, 1, 1000000)); }},
    {"maxConnectionsPerAddress", [](const Json& j, const std::string& k, ServerConfig& c) { c.http.maxConnectionsPerAddress = int(intIn(j, k, 1, 1000000)); }},
    {"maxNickChars", [](const Json& j, const std::string& k, ServerConfig& c) { c.requestLimits.maxNickChars = size_t(intIn(j, k, 1, 256)); }},
};

// lateTournamentSaveMinutes is given in minutes but kept in seconds: 60 is stored as 3600, and the
// upper limit of a week, 10080 minutes, as 604800.
const std::map<std::string, Apply> kScoreKeys = {
    {"maxScore", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.maxScore = int32_t(intIn(j, k, 1, INT32_MAX)); }},
    {"scorePerSecond", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.scorePerSecond = numberIn(j, k, 0, 1e9); }},
    {"scoreBurst", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.scoreBurst = int32_t(intIn(j, k, 0, INT32_MAX)); }},
    {"maxTournamentScore", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.maxTournamentScore = int32_t(intIn(j, k, 1, INT32_MAX)); }},
    {"tournamentPerSecond", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.tournamentPerSecond = numberIn(j, k, 0, 1e9); }},
    {"tournamentBurst", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.tournamentBurst = int32_t(intIn(j, k, 0, INT32_MAX)); }},
    {"lateTournamentSaveMinutes", [](const Json& j, const std::string& k, ServerConfig& c) { c.guard.lateTournamentSaveSeconds = intIn(j, k, 0, 7 * 24 * 60) * 60; }},
};

// top sets both boards at once, while the windows around the player are set apart. A window needs
// at least 1 row, because windowAround gives nothing for a smaller size; top may be 0.
const std::map<std::string, Apply> kBoardKeys = {
    {"top", [](const Json& j, const std::string& k, ServerConfig& c) { c.worldBoard.top = c.tournamentBoard.top = int(intIn(j, k, 0, 100)); }},
    {"worldAround", [](const Json& j, const std::string& k, ServerConfig& c) { c.worldBoard.around = int(intIn(j, k, 1, 100)); }},
    {"tournamentAround", [](const Json& j, const std::string& k, ServerConfig& c) { c.tournamentBoard.around = int(intIn(j, k, 1, 100)); }},
};

// The section entries hand their own key on as the path prefix. The tables they name have to be
// defined above this one.
const std::map<std::string, Apply> kTopKeys = {
    {"bind", [](const Json& j, const std::string& k, ServerConfig& c) { c.bind = text(j, k); }},
    {"port", [](const Json& j, const std::string& k, ServerConfig& c) { c.port = int(intIn(j, k, 0, 65535)); }},
    {"threads", [](const Json& j, const std::string& k, ServerConfig& c) { c.threads = int(intIn(j, k, 1, 256)); }},
    {"workers", [](const Json& j, const std::string& k, ServerConfig& c) { c.http.workerThreads = int(intIn(j, k, 1, 1024)); }},
    {"web", [](const Json& j, const std::string& k, ServerConfig& c) { c.webRoot = text(j, k); }},
    {"db", [](const Json& j, const std::string& k, ServerConfig& c) { c.dbPath = text(j, k); }},
    {"sqliteSync", [](const Json& j, const std::string& k, ServerConfig& c) {
         const std::string v = text(j, k);
         // The two words end up as one flag, so anything else has to be refused here: "off" would
         // otherwise silently mean normal.
         if (v != "full" && v != "normal") throw ConfigError("config: '" + k + "' must be \"full\" or \"normal\"");
         c.fullSync = v == "full";
     }},
    {"redis", [](const Json& j, const std::string& k, ServerConfig& c) { parseHostPort(text(j, k), c.redisHost, c.redisPort); }},
    {"redisPrefix", [](const Json& j, const std::string& k, ServerConfig& c) { c.redisPrefix = text(j, k); }},
    {"accessLog", [](const Json& j, const std::string& k, ServerConfig& c) { c.accessLogPath = text(j, k); }},
    {"trustForwardedFor", [](const Json& j, const std::string& k, ServerConfig& c) { c.trustForwardedFor = flag(j, k); }},
    {"startData", [](const Json& j, const std::string& k, ServerConfig& c) { applyObject(j, k, c, kStartDataKeys); }},
    {"tournament", [](const Json& j, const std::string& k, ServerConfig& c) { applyObject(j, k, c, kTournamentKeys); }},
    {"limits", [](const Json& j, const std::string& k, ServerConfig& c) { applyObject(j, k, c, kLimitKeys); }},
    {"boards", [](const Json& j, const std::string& k, ServerConfig& c) { applyObject(j, k, c, kBoardKeys); }},
    {"scores", [](const Json& j, const std::string& k, ServerConfig& c) { applyObject(j, k, c, kScoreKeys); }},
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot read the config file '" + path + "'");
    std::ostringstream all;
    // An empty file gives an empty text, which the JSON parser then refuses.
    all << in.rdbuf();
    return all.str();
}

int portNumber(const std::string& value, const std::string& what) {
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    // end must stand at the closing zero, so "80x" is refused. The empty text needs its own test,
    // because there end already stands at that zero. A number too large for long comes back as
    // LONG_MAX or LONG_MIN, so it falls outside the range.
    if (value.empty() || *end != 0 || v < 0 || v > 65535) throw ConfigError(what + " must be a port from 0 to 65535");
    return static_cast<int>(v);
}

} // namespace

void parseHostPort(const std::string& value, std::string& host, int& port) {
    // Searching from the right lets the host itself contain colons; the last one separates the
    // port. For "localhost:6379" colon is 9, the host "localhost" and the port 6379. A colon at 0
    // means that the host is absent.
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) throw ConfigError("a Redis address is HOST:PORT, not '" + value + "'");
    host = value.substr(0, colon);
    port = portNumber(value.substr(colon + 1), "the Redis port");
    // portNumber admits 0 because --port uses it to ask for a free port; as a port to connect to
    // it has no use.
    if (port == 0) throw ConfigError("the Redis port must not be 0");
}

void applyConfigJson(const std::string& textValue, ServerConfig& config) {
    Json json;
    try {
        json = Json::parse(textValue);
    } catch (const Json::exception& e) {
        // Only the parsing is wrapped, so errors from the tables keep their own, more exact text.
        // Callers see the one type ConfigError for both.
        throw ConfigError(std::string("config: not valid JSON: ") + e.what());
    }
    applyObject(json, "", config, kTopKeys);
}

// The defaults in this text are written by hand. A change to a default, a key table or an option
// has to be repeated here.
std::string usageText() {
    return R"(Usage: zumbrel-server [options]

The score server of Zumbrel: start data, world board, scores, nicks and tournaments over HTTP
with JSON bodies, under /api.

Options:
  --config FILE     JSON configuration (schedule, start data, limits); flags below override it
  --bind ADDRESS    address to listen on (default 127.0.0.1)
  --port N          port to listen on (default 6088; 0 picks a free one and prints it)
  --threads N       event-loop threads (default 4); open connections hold none of them
  --workers N       threads for the requests that wait on the store (default 256)
  --db PATH         SQLite file for the embedded store (default zumbrel-scores.db)
  --redis HOST:PORT keep the boards in Redis instead, shared by several server processes;
                    a password, if the Redis wants one, comes from ZUMBREL_REDIS_PASSWORD
  --redis-prefix P  prefix of every Redis key (default "zumbrel:")
  --access-log FILE append the access log to FILE instead of stderr
  --web DIR         serve the browser build in DIR at "/" (index.html, gzip, ETag); the API
                    stays under /api on the same address
  --help            this text

SIGTERM or SIGINT finishes the requests in flight and exits.

Config file keys (all optional):
  bind, port, threads, workers, web, db, sqliteSync ("full" | "normal"), redis ("HOST:PORT"), redisPrefix,
  accessLog, trustForwardedFor (true only behind a proxy of yours that sets X-Forwarded-For),
  startData { version, adFreqInSec, startAdLevel },
  tournament { periodDays (7), endWeekday ("sunday" or 0..6), endTime ("20:00", UTC) },
  limits { maxBodyBytes (4096), ratePerSecond (20, 0 = off), rateBurst (60), maxNickChars (32),
           requestSeconds (5: a whole request, head and body), idleSeconds (5: between requests),
           maxConnections (20000), maxConnectionsPerAddress (256) },
  boards { top (10), worldAround (11), tournamentAround (4) },
  scores { maxScore (100000000), scorePerSecond (250, 0 = no pace limit), scoreBurst (50000),
           maxTournamentScore (20000000), tournamentPerSecond (200), tournamentBurst (4000),
           lateTournamentSaveMinutes (60) }
Saves need the player's key in the X-Zumbrel-Key header (registered by a uid's first save).
)";
}

// Goes through the arguments twice so that a flag wins over the file wherever it stands: in
// "--port 7000 --config f" the port stays 7000 even if f sets another.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Moves the caller's index onto the value, so the loop's own ++i goes on behind it. An option
    // that ends the line without its value is an error.
    auto valueAt = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw ConfigError(args[i] + " needs a value");
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Several files are applied in their order, so a later one overrides an earlier one key by
        // key.
        if (args[i] == "--config") applyConfigJson(readFile(valueAt(i)), result.config);
    }
    ServerConfig& c = result.config;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only sets a mark; the arguments after it are still read and can still throw.
        if (a == "--help" || a == "-h") result.help = true;
        else if (a == "--config") ++i;
        else if (a == "--bind") c.bind = valueAt(i);
        else if (a == "--port") c.port = portNumber(valueAt(i), "--port");
        else if (a == "--threads") {
            const std::string& v = valueAt(i);
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // The same bounds as for threads in kTopKeys; the two have to be changed together, as
            // do those for workers below.
            if (v.empty() || *end != 0 || n < 1 || n > 256) throw ConfigError("--threads must be from 1 to 256");
            c.threads = static_cast<int>(n);
        } else if (a == "--workers") {
            const std::string& v = valueAt(i);
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != 0 || n < 1 || n > 1024) throw ConfigError("--workers must be from 1 to 1024");
            c.http.workerThreads = static_cast<int>(n);
        } else if (a == "--web") {
            c.webRoot = valueAt(i);
        } else if (a == "--db") c.dbPath = valueAt(i);
        else if (a == "--redis") parseHostPort(valueAt(i), c.redisHost, c.redisPort);
        else if (a == "--redis-prefix") c.redisPrefix = valueAt(i);
        else if (a == "--access-log") c.accessLogPath = valueAt(i);
        else throw ConfigError("unknown option '" + a + "' (see --help)");
    }
    // No flag or file key sets the password, which keeps it out of the process list. An unset
    // variable leaves the field as it is.
    if (const char* password = std::getenv("ZUMBREL_REDIS_PASSWORD")) c.redisPassword = password;
    return result;
}

} // namespace zumbrel::server
