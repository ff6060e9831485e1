#pragma once
// Remote configuration: tuning values the maker changes without a new build. Defaults are
// registered at start; a fetch brings the source's values in as "fetched"; activation makes
// them "active" and keeps them, so the next run starts from them. Reads see the active value,
// or the default when the key was never activated.
//
// The dependency check and the activation answer on the main thread (through MainThreadQueue).
// The fetch answers twice: first on the service's worker thread, where a handler may only log,
// set flags and start the next step (activate() is safe to call there), then on the main thread
// for code that wants to touch the game.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace zumbrel {

// Values are kept as text, as the source gives them; numbers are read from that text.
struct RemoteValue {
    std::string text;

    RemoteValue() = default;
    RemoteValue(int value) : text(std::to_string(value)) {}
    RemoteValue(int64_t value) : text(std::to_string(value)) {}
    RemoteValue(double value);
    RemoteValue(std::string value) : text(std::move(value)) {}
    RemoteValue(const char* value) : text(value) {}

    // The whole text as a finite decimal number ("2.9", "-3", "1e3"); nothing for a word.
    std::optional<double> asDouble() const;
    bool operator==(const RemoteValue&) const = default;
};

enum class DependencyStatus { Available, Unavailable };

enum class FetchOutcome { Completed, Failed };

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    std::string error;
};

enum class LastFetchStatus { NoFetchYet, Pending, Success, Failure, Throttled };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    std::optional<DateTime> fetchTime;       // last successful fetch
    std::optional<DateTime> throttledUntil;  // set while status is Throttled
};

class RemoteConfig {
public:
    using FetchHandler = std::function<void(const FetchResult&)>;

    virtual ~RemoteConfig() = default;

    // Replaces the registered defaults. `done` (optional) runs on the main thread.
    virtual void setDefaults(const std::map<std::string, RemoteValue>& defaults,
                             std::function<void()> done = {}) = 0;
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    // A fetch with a cache expiration of 0 always asks the source; otherwise a successful fetch
    // younger than that many seconds answers from what was fetched then.
    virtual void fetch(double cacheExpirationSeconds, FetchHandler onWorkerThread,
                       FetchHandler onMainThread = {}) = 0;
    // Makes the last fetched values active and persists them; `done(true)` when there were
    // fetched values to activate. Callable from the fetch's worker handler.
    virtual void activate(std::function<void(bool)> done = {}) = 0;
    virtual FetchInfo info() const = 0;

    virtual std::optional<double> getDouble(const std::string& key) const = 0;
    virtual std::optional<std::string> getText(const std::string& key) const = 0;

    // The driver's `remote KEY VALUE`: as if this value had been fetched and activated. It
    // stays for the rest of the run, over whatever a later fetch activates.
    virtual void setFetchedAndActivated(const std::string& key, const RemoteValue& value) = 0;
};

} // namespace zumbrel
