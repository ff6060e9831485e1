#pragma once
// An analytics-style service: start it, report that the app became active, log named events
// with parameters. The analytics and the social app-events services both have this shape.

#include <functional>
#include <string>

#include "platform/EventLog.h"

namespace zumbrel {

class EventService {
public:
    virtual ~EventService() = default;
    // `ready` runs on the main thread once the service is started.
    virtual void start(std::function<void()> ready = {}) = 0;
    virtual bool isStarted() const = 0;
    virtual void activateApp() = 0;
    // Throws std::invalid_argument for an empty name; callers guard every send.
    virtual void logEvent(const std::string& name, const EventParams& params = {}) = 0;
};

} // namespace zumbrel
