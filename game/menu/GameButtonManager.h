#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class GameButtonManager : public Behaviour<GameButtonManager> {
public:
    Ref<GameObject> startPanel;
    Ref<GameObject> infoCanvas;
    Ref<GameObject> skinPanel;
    Ref<GameObject> newSkinPanel;
    // Settings icons that show the off state.
    Ref<GameObject> vibrationOff;
    Ref<GameObject> soundsOff;
    Ref<GameObject> inGameSkinButton;
    Ref<GameObject> inGameSpinnerButton;
    Ref<GameObject> inGameboosterButton;
    Ref<GameObject> fuelGButton;

    Ref<GameObject> mainTutorial;  // the hint overlay on level 1

    void awake() override;

    // Starts the saved level from the menu. The booster, upgrade-screen, treasure, music and
    // collectable steps of the start come with those features.
    void startButton(bool startmusic);
    void startWithInternetCheck();
    // Closes the level start bar and lets play begin.
    void closeLevelStartBarWithLevelUsage();
    void showBoosterButton();
    void showLevelStartBar();
    void hideLevelStartBar();
    // In-level buttons that go away once the climb has begun.
    void hideBoosterButton();
    void hideFuelGButton();
    void disappearGOUP();
};

} // namespace zumbrel
