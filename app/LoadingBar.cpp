/*
 * Starts a background scene load and, in a routine that resumes once a frame, copies its progress
 * to the slider until the load is done or has failed.
 */
#include "app/LoadingBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/scene/SceneManager.h"

namespace zumbrel {

void LoadingBar::start() { loadLevel(kGameScene); }

void LoadingBar::loadLevel(int sceneIndex) {
    if (loadingScreen) loadingScreen->setActive(true);
    startRoutine(loadSync(sceneIndex));
}

// A progress of 0.45 gives 0.45 / 0.9 = 0.5; 1.0 would give 1.11 and is held at 1.
float LoadingBar::barFor(float progress) {
    return std::clamp(progress / SceneLoadOperation::kReadyProgress, 0.0f, 1.0f);
}

Routine LoadingBar::loadSync(int sceneIndex) {
    SceneManager* manager = SceneManager::current();
    if (!manager) {
        Log::debug("LoadingBar: no scene manager to load with");
        co_return;
    }
    auto op = manager->loadSceneAsync(sceneIndex);
    // When the load is done this scene is gone, and the routine with it.
    while (!op->isDone() && !op->failed()) {
        const float bar = barFor(op->progress());
        if (slider) slider->setValue(bar);
        char line[48];
        std::snprintf(line, sizeof line, "loading %.2f", bar);
        Log::debug(line);
        // Hands control back to the frame loop; without it this loop would spin inside a single
        // frame.
        co_await NextFrame{};
    }
}

} // namespace zumbrel
