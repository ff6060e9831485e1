#pragma once
// The first launch teaches the flick before the menu: the ball waits behind a blocking wall for
// three practice drags ("hold", then "aim" with the tries left), then the wall opens, the ball
// stands before the tutorial's enemy and the first hit on it ends the tutorial.

#include <functional>

#include "engine/Component.h"

namespace zumbrel {

class TutorialManager : public Behaviour<TutorialManager> {
public:
    static constexpr int kPracticeReleases = 3;

    Ref<GameObject> tutorialBlock;
    Ref<GameObject> onTutorialBlockPoint;
    // Where the ball stands after practice; levels also put the ball at its x.
    Ref<GameObject> onTutorialAfterBlockPoint;
    Ref<GameObject> holdAnim, holdText, aimAnim, aimText, aimTextVal, hitTheEnemyText;
    Ref<GameObject> enemyArea;
    Ref<GameObject> infoCanvas;
    bool initDone = false;
    bool end = false;
    bool tutorialFinished = false;
    // The finish has run to its end: the player is on the menu (or in a level).
    bool done = false;
    int releaseCount = 0;
    // The tutorial was started in this run (read by start-up checks).
    bool started = false;

    void update() override;

    void initTutorial();
    void checkTutorialEnd();
    Routine finishTutorial();
    // The way on from the finished tutorial to the menu (or straight into a level), done by the
    // menu's owner: plugged in when the hub starts.
    std::function<void()> leaveToMenu;
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

private:
    void endPractice();
    void showCount();
};

} // namespace zumbrel
