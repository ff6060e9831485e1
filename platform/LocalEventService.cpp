/*
 * Turns calls into entries of a shared event log, filed under one service name. Start-up is
 * finished from the main-thread queue, while activation and ordinary events are appended at once.
 */
#include "platform/LocalEventService.h"

#include <stdexcept>

#include "engine/MainThreadQueue.h"

namespace zumbrel {

LocalEventService::LocalEventService(std::string serviceName, std::shared_ptr<EventLog> log)
    : service_(std::move(serviceName)), log_(std::move(log)) {}

void LocalEventService::start(std::function<void()> ready) {
    MainThreadQueue::post([this, alive = std::weak_ptr<int>(alive_), ready = std::move(ready)] {
        if (alive.expired()) return;
        // A repeated start appends no second entry but still runs its own ready callback.
        if (!started_) log_->append(service_, "service_started");
        started_ = true;
        if (ready) ready();
    });
}

void LocalEventService::activateApp() { log_->append(service_, "app_activated"); }

void LocalEventService::logEvent(const std::string& name, const EventParams& params) {
    if (name.empty()) throw std::invalid_argument(service_ + ": an event needs a name");
    log_->append(service_, name, params);
}

} // namespace zumbrel
