#include "game/services/FBManager.h"

namespace zumbrel {

void FBManager::logEvent(const std::string& name) {
    (void)name;
}

void FBManager::logAppStart() {}

void FBManager::LogLevelStartedEvent(const std::string& level) {
    (void)level;
}

void FBManager::LogLevelRestartEvent(const std::string& level) {
    (void)level;
}

void FBManager::trackLevel(int level) {
    (void)level;
}

} // namespace zumbrel
