#pragma once
// The loader scene's one job: show the loading screen and bring in the game scene, with the
// bar following the load's progress.

#include <memory>

#include "engine/Component.h"

namespace zumbrel {

class SceneLoadOperation;

class LoadManager : public Behaviour<LoadManager> {
public:
    Ref<GameObject> loadingScreen;
    Ref<GameObject> slider;

    void start() override;
    void LoadLevel(int sceneIndex);
    // The bar for a load progress: progress ÷ 0.9, kept within 0..1.
    static float barValue(float progress);

private:
    Routine LoadSync(int sceneIndex);
};

// Asks for 60 frames per second when created; the app's loop reads the target.
class AppSet : public Behaviour<AppSet> {
public:
    static inline int targetFrameRate = 60;
    void awake() override { targetFrameRate = 60; }
};

} // namespace zumbrel
