#pragma once
// The social app-events service: started when the hub wakes, and told of level starts,
// restarts, failures and completions.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class LevelEventReporter : public Behaviour<LevelEventReporter> {
public:
    void awake() override;
    void LogLevelStartedEvent(const std::string& level);
    void LogLevelRestartEvent(const std::string& level);
    void LogLevelFailedEvent(const std::string& level);
    void LogLevelCompleteEvent(const std::string& level);
    void LogContentUnlockedEvent(const std::string& content);

private:
    void send(const std::string& event, const std::string& key, const std::string& value);
};

} // namespace zumbrel
