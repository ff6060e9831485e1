#pragma once
// An EventService that writes every event to the shared EventLog under its service name
// ("analytics" or "social"). Start-up and app activation are recorded as events too, so a
// script can see them.

#include <memory>

#include "platform/EventService.h"

namespace zumbrel {

class LocalEventService : public EventService {
public:
    LocalEventService(std::string serviceName, std::shared_ptr<EventLog> log);

    void start(std::function<void()> ready = {}) override;
    bool isStarted() const override { return started_; }
    void activateApp() override;
    void logEvent(const std::string& name, const EventParams& params = {}) override;

private:
    std::string service_;
    std::shared_ptr<EventLog> log_;
    bool started_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zumbrel
