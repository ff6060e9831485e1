#pragma once
// The network switch every online service consults. On a desktop the network is simply used;
// the driver's `net offline` flips this so that the game's offline paths (failed probes, consent
// errors, failed fetches) can be played and tested without pulling a cable. Read from worker
// threads, hence atomic.

#include <atomic>

namespace zumbrel {

class Reachability {
public:
    bool online() const { return online_.load(); }
    void setOnline(bool online) { online_.store(online); }

    static constexpr const char* kOfflineError = "offline: the network is switched off";

private:
    std::atomic<bool> online_{true};
};

} // namespace zumbrel
