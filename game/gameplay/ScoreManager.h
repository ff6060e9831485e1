#pragma once
// The points of the level being played: a score per hit and per kill with a floating "+n"
// popup (tripled while the aggression bar is full), a time bonus that counts down in real
// time while the level is played, and the running total (the hiscore) sent to the world rank.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "game/core/Hook.h"

namespace zumbrel {

class ScoreManager : public Behaviour<ScoreManager> {
public:
    Ref<GameObject> scoreText;
    Ref<GameObject> hiScoreText;
    Ref<GameObject> bonusText;
    Ref<GameObject> bonusTextEndLevel;

    // The score total changed: the world rank keeps it (plugged in at set-up by game/flow).
    std::function<void(int total)> hiScoreSaved;

    int enemyHitScore = 5;
    int enemyKillScore = 10;
    int bossHitScore = 10;
    int bossKillScore = 50;

    // The popup template; its first child's first child holds the text.
    Ref<GameObject> scoreAnim;

    int bonus = 100;
    RoutineHandle bonusCrt;

    void refreshScoreText();
    void refreshHiScoreText();
    void resetScore();
    void increaseScore(int amount);
    // Hit and kill payouts at a world position.
    void applyEnemyHitScore(Vec3 at);
    void applyBossHitScore(Vec3 at);
    void applyEnemyKillScore(Vec3 at);
    void applyBossKillScore(Vec3 at);
    void addAndupdateHiScore(int score);

    void refreshAndStartBonusTimer();
    void stopBonusTimer();
    void setBonusText();
    Routine countDownTimer();
    // The player is at play: the level runs, the ball answers the finger and nothing covers it.
    bool playing();
    // The "+n" popup at `at`: its text (the template's first grandchild) in `color`, rising.
    void showScoreAnim(Vec3 at, const std::string& text, Color color);

private:
    void applyScore(int base, Vec3 at);
};

} // namespace zumbrel
