#pragma once
// One asynchronous scene load, as the loading screen watches it. progress() climbs from 0 to
// 0.9 over a few frames while the load "runs"; with allowSceneActivation (the default) the next
// frame boundary then replaces the active scene and isDone() turns true (progress 1). With
// activation held back, progress waits at 0.9 until it is allowed.

#include <string>

namespace zumbrel {

class SceneManager;

class SceneLoadOperation {
public:
    static constexpr int kLoadFrames = 4;
    static constexpr float kReadyProgress = 0.9f;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // True when the requested scene does not exist; such a load never finishes.
    bool failed() const { return failed_; }
    int sceneIndex() const { return sceneIndex_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int sceneIndex_ = -1;
    int framesRun_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace zumbrel
