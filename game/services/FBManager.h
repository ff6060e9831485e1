#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include <string>
#include "engine/Component.h"

namespace zumbrel {

class FBManager : public Behaviour<FBManager> {
public:
    void logEvent(const std::string& name);
    void logAppStart();
    void LogLevelStartedEvent(const std::string& level);
    void LogLevelRestartEvent(const std::string& level);
    void trackLevel(int level);
};

} // namespace zumbrel
