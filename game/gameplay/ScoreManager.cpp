#include "game/gameplay/ScoreManager.h"

#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/SavedNumber.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/CompactNumber.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

namespace {

// The bar-full colour of the popup, (255, 235, 4).
constexpr Color kAggressionYellow = Color(255, 235, 4, 255);

// Throws for an empty reference as well as for an object without a Text, so the refresh methods
// handle both with a single catch and the game goes on without the label.
Text* textOf(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    Text* t = o ? o->getComponent<Text>() : nullptr;
    if (!t) throw std::runtime_error("no text");
    return t;
}

PermData& perm() {
    GlobalVariables& hub = theHub();
    return *hub.permData;
}

} // namespace

void ScoreManager::refreshScoreText() {
    try {
        textOf(scoreText)->setText(compactNumber(perm().score));
    } catch (const std::exception&) {
        Log::debug("Score text couldnt be set");
    }
}

void ScoreManager::refreshHiScoreText() {
    try {
        textOf(hiScoreText)->setText(compactNumber(perm().hiscore));
    } catch (const std::exception&) {
        Log::debug("HiScore text couldnt be set");
    }
}

void ScoreManager::resetScore() {
    theHub().permData->score = 0;
    refreshScoreText();
}

void ScoreManager::increaseScore(int amount) {
    PermData& perm = *theHub().permData;
    perm.score = saturatingAdd(perm.score, amount, 0);
    refreshScoreText();
}

void ScoreManager::applyEnemyHitScore(Vec3 at) { applyScore(enemyHitScore, at); }

void ScoreManager::applyBossHitScore(Vec3 at) { applyScore(bossHitScore, at); }

void ScoreManager::applyEnemyKillScore(Vec3 at) { applyScore(enemyKillScore, at); }

void ScoreManager::applyBossKillScore(Vec3 at) { applyScore(bossKillScore, at); }

void ScoreManager::applyScore(int base, Vec3 at) {
    GlobalVariables& hub = theHub();
    const bool full = hub.aggressionManager->aggressionOn;
    const int factor = full ? 3 : 1;
    const int amount = factor * base;
    // The points count even when the popup cannot be drawn.
    guarded("Score popup err", [&] {
        showScoreAnim(at, "+" + std::to_string(amount), full ? kAggressionYellow : Color::white());
    });
    increaseScore(amount);
}

void ScoreManager::showScoreAnim(Vec3 at, const std::string& text, Color color) {
    GameObject* tpl = scoreAnim.get();
    if (!tpl) return;
    // Popups go under the level's effect container, so leaving the level sweeps them away.
    GameObject* parent = theHub().levelGenerator->spawnAreaBullets.get();
    GameObject* popup = GameObject::instantiate(tpl, at, 0, parent);
    popup->setActive(true);
    Tweens::moveTo(popup, {at.x, at.y + 1.0f, at.z}, 0.8f);
    // The child counts are checked at both levels, so a template built differently still floats
    // up, just with its own text and colour.
    GameObject* holder = popup->childCount() > 0 ? popup->child(0) : nullptr;
    GameObject* label = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
    if (Text* t = label ? label->getComponent<Text>() : nullptr) {
        t->color = color;
        t->setText(text);
    }
}

void ScoreManager::addAndupdateHiScore(int score) {
    GlobalVariables& hub = theHub();
    if (!hub.permData) return;
    // A score total at the top stays there: the board never sees it wrap negative.
    const int total = saturatingAdd(hub.permData->hiscore, score, 0);
    hub.permData->setAndSaveHiScore(total);
    refreshHiScoreText();
    try {
        callHook(hiScoreSaved, "ScoreManager.hiScoreSaved", total);
    } catch (const std::exception& e) {
        Log::debug(std::string("SaveHiScore Err ") + e.what());
    }
}

void ScoreManager::refreshAndStartBonusTimer() {
    guarded("***ER", [&] {
        // A clock left running would take its own 10 points each second beside the new one.
        stopRoutine(bonusCrt);
        // In steps of 10 a second, 700 lasts 70 seconds.
        bonus = 700;
        setBonusText();
        bonusCrt = startRoutine(countDownTimer());
    });
}

// Only the clock stops; bonus keeps the value it had reached.
void ScoreManager::stopBonusTimer() {
    try {
        stopRoutine(bonusCrt);
    } catch (const std::exception&) {
    }
}

void ScoreManager::setBonusText() {
    // Either text may be missing from a panel; the other still shows the bonus.
    for (const Ref<GameObject>* target : {&bonusText, &bonusTextEndLevel}) {
        if (GameObject* o = target->get())
            if (Text* t = o->getComponent<Text>()) t->setText(std::to_string(bonus));
    }
}

bool ScoreManager::playing() {
    GlobalVariables& hub = theHub();
    if (hub.currentState != GlobalVariables::STATE_GAMING) return false;
    // A held ball is a waiting player: the start bar, a panel over the level, a race countdown.
    PlayerControl* ball = hub.playerControl();
    if (!ball || !ball->gameObject()->activeInHierarchy() || !ball->movable) return false;
    // Whatever covers the middle of the screen and takes the finger (a panel's backdrop, an ad)
    // stands between the player and the level.
    const Vec2 middle{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f};
    return UISystem::hitAt(*scene(), middle) == nullptr;
}

Routine ScoreManager::countDownTimer() {
    auto gaming = [] {
        GlobalVariables& hub = theHub();
        return hub.currentState == GlobalVariables::STATE_GAMING;
    };
    // Seconds of play since the last step of the bonus. Real time: aiming in slow motion must
    // not stretch the clock the bonus runs on; only play counts, so waiting at the start bar or
    // behind a panel costs nothing.
    double played = 0;
    double last = Time::realtimeSinceStartup;
    while (bonus >= 0 && gaming()) {
        co_await NextFrame{};
        const double now = Time::realtimeSinceStartup;
        if (playing()) played += now - last;
        last = now;
        if (played < 1.0) continue;
        played -= 1.0;
        if (bonus != 0) {
            bonus -= 10;
            setBonusText();
        }
    }
}

} // namespace zumbrel
