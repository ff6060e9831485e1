/*
 * Shows the loading screen, then runs a routine that loads scene 1 at start and moves the slider
 * once a frame.
 */
#include "game/flow/LoadManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"

namespace zumbrel {

// A progress of 0.45 gives 0.5; 0.95 would give about 1.06 and is held at 1.
float LoadManager::barValue(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

void LoadManager::start() { LoadLevel(1); }

void LoadManager::LoadLevel(int sceneIndex) {
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    startRoutine(LoadSync(sceneIndex));
}

Routine LoadManager::LoadSync(int sceneIndex) {
    SceneManager* scenes = SceneManager::current();
    if (!scenes) {
        Log::debug("LoadSync: no scene manager");
        co_return;
    }
    std::shared_ptr<SceneLoadOperation> op = scenes->loadSceneAsync(sceneIndex);
    // A failed load ends the loop too; otherwise the routine would keep waiting for a load that
    // never finishes.
    while (!op->isDone() && !op->failed()) {
        const float bar = barValue(op->progress());
        if (GameObject* s = slider.get())
            if (auto* sl = s->getComponent<Slider>()) sl->setValue(bar);
        Log::debug(std::to_string(bar));
        co_await NextFrame{};
    }
}

} // namespace zumbrel
