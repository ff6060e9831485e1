#include "game/gameplay/ScoreManager.h"

namespace zumbrel {

void ScoreManager::refreshHiScoreText() {}

void ScoreManager::refreshAndStartBonusTimer() {}

void ScoreManager::resetScore() {}

} // namespace zumbrel
