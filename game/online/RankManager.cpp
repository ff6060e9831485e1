#include "game/online/RankManager.h"

namespace zumbrel {

void RankManager::saveHiScore(int hiscore) {
    lastSentHiScore = hiscore;
}

} // namespace zumbrel
