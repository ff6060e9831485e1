#pragma once
// The attribution service: started once with the build's app token, then told about events
// identified by tokens. An event sent with a transaction id is dropped when that id was already
// sent, so a repeated once-only event cannot count twice.

#include <string>

namespace zumbrel {

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "info";
    bool sendInBackground = true;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void start(const AttributionConfig& config) = 0;
    virtual bool isStarted() const = 0;
    // Throws std::invalid_argument for an empty token; callers guard every send.
    virtual void trackEvent(const std::string& eventToken, const std::string& transactionId = "") = 0;
};

} // namespace zumbrel
