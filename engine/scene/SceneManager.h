#pragma once
// The scenes of the game and which one is running. Scenes are registered by build index and
// name as builder functions (0 = "loader", 1 = the game scene) and built fresh at each load, so
// a restart gets a new game scene while the saved data carries over.
//
// A load never happens in the middle of a frame: loadScene() and a finished loadSceneAsync()
// switch at the start of the next frame(), when nothing of the old scene is running. The old
// scene is destroyed first (its onDestroy hooks run), then the new one is built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/scene/SceneLoadOperation.h"

namespace zumbrel {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager game code talks to (the most recently made one that still lives).
    static SceneManager* current();

    void registerScene(int index, const std::string& name, Builder builder);
    // Runs on every scene built, before its builder: where the app adds its systems (renderer,
    // physics, UI) so that scene builders need not.
    void setSceneSetup(Builder setup) { setup_ = std::move(setup); }

    // False (and a log line) for an unknown scene.
    bool loadScene(int index);
    bool loadScene(const std::string& name);
    // Never null; an unknown scene gives an operation that reports failed().
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int index);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);

    // One frame: a due scene switch, the progress of running loads, then the active scene's frame.
    void frame(double realFrameSeconds, double realNow);

    Scene* activeScene() const { return active_.get(); }
    int activeSceneIndex() const { return activeIndex_; }
    std::string activeSceneName() const;
    int sceneIndexOf(const std::string& name) const;
    bool loading() const { return pendingIndex_ >= 0 || !operations_.empty(); }
    // Destroys the active scene now (the app's shutdown).
    void unloadAll();

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    const Entry* entry(int index) const;
    void activate(int index);
    void advanceOperations();

    std::vector<Entry> entries_;
    Builder setup_;
    std::unique_ptr<Scene> active_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> operations_;
};

} // namespace zumbrel
