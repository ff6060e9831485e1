#include "game/online/RankManager.h"

namespace zumbrel {

// LATER: the world rank (the scoreboard); nothing to show before it.
void RankManager::showRanks() { showRank = false; }

void RankManager::saveHiScore(int hiscore) {
    lastSentHiScore = hiscore;
}

} // namespace zumbrel
