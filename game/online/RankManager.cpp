#include "game/online/RankManager.h"

namespace zumbrel {

// The scoreboard comes with the world rank; nothing to show before it.
void RankManager::showRanks() { showRank = false; }

void RankManager::saveHiScore(int hiscore) {
    lastSentHiScore = hiscore;
}

} // namespace zumbrel
