#pragma once
// Attribution events written to the shared EventLog as service "attribution", the token as the
// event name. The app token is a credential of the attribution account: it is neither logged
// nor written to the event file, only whether one is set.

#include <memory>
#include <set>

#include "platform/AttributionService.h"
#include "platform/EventLog.h"

namespace zumbrel {

class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::shared_ptr<EventLog> log);

    void start(const AttributionConfig& config) override;
    bool isStarted() const override { return started_; }
    void trackEvent(const std::string& eventToken, const std::string& transactionId = "") override;

private:
    std::shared_ptr<EventLog> log_;
    bool started_ = false;
    std::set<std::string> transactions_;
};

} // namespace zumbrel
