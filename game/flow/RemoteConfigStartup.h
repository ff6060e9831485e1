#pragma once
// Starts remote configuration: registers a default for every key the game reads, checks the
// service, fetches and activates. Nothing waits for the fetch; the hub applies whatever is
// active when the start-up wait ends.

#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "platform/RemoteConfig.h"

namespace zumbrel {

class RemoteConfigStartup : public Behaviour<RemoteConfigStartup> {
public:
    RemoteConfigStartup() = default;
    RemoteConfigStartup(const RemoteConfigStartup& other) : Behaviour<RemoteConfigStartup>(other) {}

    // Written by the fetch handlers on the service's worker thread, read on the main thread.
    std::atomic<bool> fetchedOK{false};
    std::atomic<bool> fetchCompleted{false};

    void awake() override;
    void start() override;

    void setDefaultConfigs();
    void initFB();
    void remoteInit();
    void fetchIt();
    void FetchComplete(const FetchResult& result);
    // On the main thread once fetched values became active: a hub that read its values before
    // they came takes the ones it may change mid-session.
    void onValuesActivated();

    // Every key with its default: the code's table with the shipped values (game/config/remote.json)
    // laid over it, so the registered defaults are what the studio ships.
    static const std::map<std::string, RemoteValue>& defaults();
    // The code's table with the values of a shipped-values text laid over it (a text that does
    // not parse leaves the table; a key the table lacks is logged and kept).
    static std::map<std::string, RemoteValue> defaultsWith(std::string_view shippedText);
};

} // namespace zumbrel
