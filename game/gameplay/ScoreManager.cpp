#include "game/gameplay/ScoreManager.h"

namespace zumbrel {

void ScoreManager::refreshHiScoreText() {}

void ScoreManager::refreshAndStartBonusTimer() {}

void ScoreManager::resetScore() {}

void ScoreManager::applyEnemyHitScore(Vec3) {}

void ScoreManager::applyBossHitScore(Vec3) {}

void ScoreManager::applyEnemyKillScore(Vec3) {}

void ScoreManager::applyBossKillScore(Vec3) {}

} // namespace zumbrel
