/*
 * Fetches named configuration values from a URL or a local file and serves them over registered
 * defaults. fetch() queues a job; startFetch() applies the cache and the rate limit, the source is
 * read, and finishFetch() parses it and stages the result. Staged values stay invisible to the
 * getters until activate() swaps them in on the main thread and saves them, and the constructor
 * loads that saved set again. mutex_ guards the state that the main thread shares with the worker;
 * the browser build runs the same steps on the main loop.
 */
#include "platform/LocalRemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libc++ before 14 has no floating-point to_chars/from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ZUMBREL_FLOAT_CHARCONV 0
#else
#define ZUMBREL_FLOAT_CHARCONV 1
#endif

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/BoundedFile.h"
#include "platform/JsonRecord.h"

namespace zumbrel {

#if ZUMBREL_FLOAT_CHARCONV
// The shortest text that reads back as the same double, so 0.1 becomes "0.1" where std::to_string
// would give "0.100000".
RemoteValue::RemoteValue(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text = ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::optional<double> RemoteValue::asDouble() const {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, ec] = std::from_chars(begin, end, value);
    // The whole text must be one finite number: "12abc" stops early, an empty text or "1e999"
    // reports an error, and "inf" parses but is turned away by isfinite.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}
#else
// The browser build's standard library has no floating-point to_chars/from_chars; these give
// the same texts (the shortest that reads back exactly) and accept the same numbers (no
// leading blanks or plus sign, no hex, no inf/nan). Its C locale is fixed, so strtod is exact.
namespace {
// The shortest text of `format` (fixed or scientific) with 0..17 digits after the point that
// reads back as exactly `value`.
std::string shortestExact(const char* format, double value) {
    char buffer[400];
    // Adds one digit at a time and stops at the first text that reads back equal. For 0.25 in the
    // fixed form that is "0", then "0.2", then "0.25".
    for (int digits = 0; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, format, digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}
} // namespace

RemoteValue::RemoteValue(double value) {
    // NaN never equals itself, so the read-back search could not succeed for it.
    if (!std::isfinite(value)) {
        text = std::to_string(value);
        return;
    }
    // As to_chars: the plain form unless the scientific one is shorter.
    const std::string scientific = shortestExact("%.*e", value);
    const std::string plain = std::fabs(value) < 1e21 ? shortestExact("%.*f", value) : scientific;
    // 0.5 gives "0.5" rather than "5e-01", 100000 gives "1e+05" rather than "100000", and a tie
    // such as 10000 goes to the plain form.
    text = plain.size() <= scientific.size() ? plain : scientific;
}

// strtod alone would skip leading blanks and accept "+1", "0x10" and "inf", so the characters are
// checked before it is called.
std::optional<double> RemoteValue::asDouble() const {
    if (text.empty()) return std::nullopt;
    const char first = text[0];
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '.')) return std::nullopt;
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
#endif

LocalRemoteConfig::LocalRemoteConfig(Store& store, HttpClient& http,
                                     std::shared_ptr<Reachability> reachability, std::string source,
                                     ClockFn clock)
    : store_(store), http_(http), reachability_(std::move(reachability)), source_(std::move(source)),
      clock_(clock ? std::move(clock) : ClockFn([] { return deviceClock().now(); })) {
    const auto saved = store_.getString(kStoreKey);
    if (!saved) return;
    try {
        const auto json = JsonRecord::parse(*saved);
        if (!json.is_object()) throw JsonRecordError("not an object");
        for (const auto& [key, value] : json.items())
            if (value.is_string()) active_[key] = RemoteValue(value.get<std::string>());
    } catch (const std::exception& e) {
        Log::debug(std::string("Remote config: saved values are unreadable (") + e.what() +
                   "); starting from the defaults");
        // The failure can come after some keys were already taken, so the partial set is dropped.
        // Removing the stored text keeps the next start from failing on it again.
        active_.clear();
        store_.remove(kStoreKey);
    }
}

LocalRemoteConfig::~LocalRemoteConfig() {
    {
        // Setting stopping_ under the mutex means the worker cannot miss it between testing its
        // wait condition and going to sleep. Jobs still queued are dropped without calling their
        // handlers.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    // A fetch from a server that hangs would otherwise hold the join below for its time-out.
    cancelled_->store(true);
    wake_.notify_all();
    // Joined with the mutex released, because the worker has to take it to see stopping_.
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::setDefaults(const std::map<std::string, RemoteValue>& defaults,
                                    std::function<void()> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces the whole set, so a key missing from the new map loses its earlier default.
        defaults_ = defaults;
    }
    if (done) MainThreadQueue::post(std::move(done));
}

void LocalRemoteConfig::checkDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to install on a desktop: the answer is always "available", but it still comes
    // asynchronously like any service's.
    if (done) MainThreadQueue::post([done = std::move(done)] { done(DependencyStatus::Available); });
}

// Jobs run one at a time in the order queued, and either handler may be empty. The status turns
// Pending here already, before the job is picked up.
void LocalRemoteConfig::fetch(double cacheExpirationSeconds, FetchHandler onWorkerThread,
                              FetchHandler onMainThread) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(Job{cacheExpirationSeconds, std::move(onWorkerThread), std::move(onMainThread)});
    info_.status = LastFetchStatus::Pending;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the fetch runs on the main loop, its HTTP reply
    // arriving between frames like any other.
    MainThreadQueue::post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) runQueuedOnMainLoop();
    });
#else
    // The thread starts with the first fetch and is reused after that; testing it under the lock
    // keeps two callers from each starting one.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    wake_.notify_all();
#endif
}

// Call this without holding mutex_, since a handler may call info(), a getter or fetch(), which
// lock it. An exception leaving the worker handler would end the program, hence the catch. An
// activate() made by that handler is posted ahead of the main-thread handler, whose task holds
// only the handler and the result, not this object.
void LocalRemoteConfig::deliver(Job& job, const FetchResult& result) {
    if (job.onWorker) {
        try {
            job.onWorker(result);
        } catch (const std::exception& e) {
            Log::debug(std::string("Remote config: fetch handler failed: ") + e.what());
        }
    }
    if (job.onMain) MainThreadQueue::post([onMain = std::move(job.onMain), result] { onMain(result); });
}

void LocalRemoteConfig::runQueuedOnMainLoop() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    if (auto early = startFetch(job.cacheExpiration)) {
        deliver(job, *early);
        return;
    }
    const bool online = !reachability_ || reachability_->online();
    // A network source goes through send() because sendAndWait() would block the frame loop.
    if (online && (source_.rfind("http://", 0) == 0 || source_.rfind("https://", 0) == 0)) {
        HttpRequest request;
        request.url = source_;
        request.cancelled = cancelled_;
        // The job must outlive this function, and deliver() needs a modifiable one, which a copy
        // captured by a non-mutable lambda would not be.
        auto shared = std::make_shared<Job>(std::move(job));
        http_.send(std::move(request), [this, alive = std::weak_ptr<int>(alive_), shared](const HttpReply& reply) {
            if (alive.expired()) return;
            deliver(*shared, finishFetch(reply.body, reply.success ? std::string() : reply.error));
        });
        return;
    }
    // Reached for a file, an empty source, or a network source while offline, which readSource()
    // turns into the offline error.
    std::string error;
    const std::string text = readSource(error);
    deliver(job, finishFetch(text, error));
}

void LocalRemoteConfig::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so getters and new fetch() calls do not wait for a slow transfer.
        const FetchResult result = runFetch(job.cacheExpiration);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;  // cancelled: whoever asked is being torn down
        }
        deliver(job, result);
    }
}

FetchResult LocalRemoteConfig::runFetch(double cacheExpiration) {
    if (auto early = startFetch(cacheExpiration)) return *early;
    std::string error;
    const std::string text = readSource(error);
    return finishFetch(text, error);
}

// Returns a result when the fetch ends here, from the cache or by the rate limit, and nullopt when
// the source should be read.
std::optional<FetchResult> LocalRemoteConfig::startFetch(double cacheExpiration) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const DateTime now = clock_();
        // Only a successful fetch sets fetchTime, so a failure is never served as cached. An
        // expiration of 0 skips the cache, and a cache hit does not count towards the rate limit.
        if (cacheExpiration > 0 && info_.fetchTime &&
            now.secondsSince(*info_.fetchTime) < cacheExpiration) {
            info_.status = LastFetchStatus::Success;
            return FetchResult{FetchOutcome::Completed, ""};
        }
        std::erase_if(recentFetches_, [&](const DateTime& t) { return now.secondsSince(t) >= windowSeconds_; });
        if (static_cast<int>(recentFetches_.size()) >= maxFetches_) {
            info_.status = LastFetchStatus::Throttled;
            // Attempts are kept oldest first, so the front one is the next to leave the window.
            // With a limit of 2 in 60 seconds and attempts at 0 s and 10 s, one at 30 s is refused
            // until 60 s, when the first has expired.
            info_.throttledUntil = recentFetches_.front().addSeconds(windowSeconds_);
            return FetchResult{FetchOutcome::Failed, "throttled until " + info_.throttledUntil->format()};
        }
        // Counted before the transfer, so attempts that fail use up the limit too.
        recentFetches_.push_back(now);
        info_.status = LastFetchStatus::Pending;
    }
    return std::nullopt;
}

// Parses before taking the lock. A failure leaves the staged values, the active values and
// fetchTime as they were.
FetchResult LocalRemoteConfig::finishFetch(const std::string& text, std::string error) {
    std::map<std::string, RemoteValue> values;
    if (error.empty()) {
        try {
            values = parseSource(text);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }

    std::lock_guard<std::mutex> lock(mutex_);
    if (!error.empty()) {
        Log::debug("Remote config: fetch failed: " + error);
        info_.status = LastFetchStatus::Failure;
        return {FetchOutcome::Failed, error};
    }
    fetched_ = std::move(values);
    info_.status = LastFetchStatus::Success;
    info_.fetchTime = clock_();
    info_.throttledUntil.reset();
    return {FetchOutcome::Completed, ""};
}

std::string LocalRemoteConfig::readSource(std::string& error) {
    if (source_.empty()) {
        error = "no remote-configuration source is set (the registered defaults stand)";
        return {};
    }
    // rfind with position 0 tests for a prefix; anything else that is not empty is taken as a file
    // path.
    if (source_.rfind("http://", 0) == 0 || source_.rfind("https://", 0) == 0) {
        // Only a network source waits for the network; a file on the device reads offline too.
        if (reachability_ && !reachability_->online()) {
            error = Reachability::kOfflineError;
            return {};
        }
        HttpRequest request;
        request.url = source_;
        request.cancelled = cancelled_;
        const HttpReply reply = http_.sendAndWait(request);
        if (!reply.success) error = reply.error;
        return reply.body;
    }
    BoundedFileRead file = readBoundedFile(source_);
    if (!file.ok()) error = source_ + " " + file.error;
    return std::move(file.text);
}

// Turns each member into text: {"a": 2.5, "b": true, "c": null} gives "2.5" for a, 1 for b and no
// entry for c. An unsupported member is skipped without failing the rest.
std::map<std::string, RemoteValue> LocalRemoteConfig::parseSource(const std::string& text) {
    const auto json = JsonRecord::parse(text);
    if (!json.is_object()) throw JsonRecordError("remote configuration must be a JSON object");
    std::map<std::string, RemoteValue> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) values[key] = RemoteValue(value.get<std::string>());
        else if (value.is_boolean()) values[key] = RemoteValue(value.get<bool>() ? 1 : 0);
        else if (value.is_number()) values[key] = RemoteValue(value.dump());
        else Log::debug("Remote config: skipping '" + key + "', which is neither a number nor a text");
    }
    return values;
}

void LocalRemoteConfig::activate(std::function<void(bool)> done) {
    // The store belongs to the main thread, so the switch happens there at the next frame
    // boundary even when the fetch handler asks for it on the worker.
    MainThreadQueue::post([this, alive = std::weak_ptr<int>(alive_), done = std::move(done)] {
        if (alive.expired()) return;
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (fetched_) {
                // The active set is replaced, not merged, so a key the source no longer sends
                // falls back to its default. Overrides are then laid on top again.
                active_ = std::move(*fetched_);
                fetched_.reset();
                for (const auto& [key, value] : overrides_) active_[key] = value;
                persistActive();
                changed = true;
            }
        }
        // Called after the lock is released, so the callback can use the getters. It receives
        // false when nothing was staged since the last activation.
        if (done) done(changed);
    });
}

// The caller must hold mutex_. Each value is saved as a JSON string, the only kind the constructor
// takes back.
void LocalRemoteConfig::persistActive() {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : active_) json[key] = value.text;
    store_.setString(kStoreKey, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

FetchInfo LocalRemoteConfig::info() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return info_;
}

// Returns a copy, which stays valid once the lock is gone and another thread changes the maps.
std::optional<RemoteValue> LocalRemoteConfig::lookup(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

// An active value that is not a number gives nullopt, even when the default for that key is
// numeric.
std::optional<double> LocalRemoteConfig::getDouble(const std::string& key) const {
    const auto value = lookup(key);
    return value ? value->asDouble() : std::nullopt;
}

std::optional<std::string> LocalRemoteConfig::getText(const std::string& key) const {
    const auto value = lookup(key);
    return value ? std::optional<std::string>(value->text) : std::nullopt;
}

// Takes effect at once and is remembered in overrides_, so later activations do not undo it.
void LocalRemoteConfig::setFetchedAndActivated(const std::string& key, const RemoteValue& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fetched_) (*fetched_)[key] = value;
    overrides_[key] = value;
    active_[key] = value;
    persistActive();
}

// Earlier attempts stay on record, so the new limit and window apply to them at the next fetch.
void LocalRemoteConfig::setThrottle(int maxFetches, double windowSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxFetches_ = maxFetches;
    windowSeconds_ = windowSeconds;
}

} // namespace zumbrel
