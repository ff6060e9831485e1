#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class ScoreManager : public Behaviour<ScoreManager> {
public:
    void refreshHiScoreText();
    void refreshAndStartBonusTimer();
    void resetScore();
    // Hit and kill payouts at a world position; the amounts come with the score work.
    void applyEnemyHitScore(Vec3 at);
    void applyBossHitScore(Vec3 at);
    void applyEnemyKillScore(Vec3 at);
    void applyBossKillScore(Vec3 at);
};

} // namespace zumbrel
