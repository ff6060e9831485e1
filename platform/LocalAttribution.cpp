/*
 * Writes the service start and each tracked event to the shared log, dropping events whose
 * transaction id was already seen. The ids live in memory, so repeats are recognized only within
 * this object's lifetime.
 */
#include "platform/LocalAttribution.h"

#include <stdexcept>

#include "engine/Log.h"

namespace zumbrel {

LocalAttribution::LocalAttribution(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}

void LocalAttribution::start(const AttributionConfig& config) {
    started_ = true;
    log_->append("attribution", "service_started",
                 {{"environment", config.environment},
                  {"logLevel", config.logLevel},
                  {"sendInBackground", config.sendInBackground},
                  {"appTokenSet", !config.appToken.empty()}});
}

void LocalAttribution::trackEvent(const std::string& eventToken, const std::string& transactionId) {
    if (eventToken.empty()) throw std::invalid_argument("attribution: an event needs a token");
    // Inserting returns false for a known id: "T1" sent twice is logged once, even under a
    // different event token. Events without an id are never compared, so each is logged.
    if (!transactionId.empty() && !transactions_.insert(transactionId).second) {
        Log::debug("Attribution: dropped a repeat of transaction " + transactionId);
        return;
    }
    EventParams params;
    if (!transactionId.empty()) params.emplace_back("transactionId", transactionId);
    log_->append("attribution", eventToken, params);
}

} // namespace zumbrel
