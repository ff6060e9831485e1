/*
 * Holds the scene builders and swaps the running scene at the start of a frame. A load request
 * only records an index or queues an operation; frame() acts on the recorded index first, then on
 * the queue, then runs the active scene. Both kinds of load end in activate(), which tears the old
 * scene down before building the new one.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace zumbrel {
namespace {
SceneManager* g_manager = nullptr;
}

SceneManager::SceneManager() { g_manager = this; }

SceneManager::~SceneManager() {
    // Done before the global pointer is reset, so teardown code can still reach this manager
    // through current().
    unloadAll();
    if (g_manager == this) g_manager = nullptr;
}

SceneManager* SceneManager::current() { return g_manager; }

void SceneManager::registerScene(int index, const std::string& name, Builder builder) {
    // Keeps both index and name unique, so one call can remove two entries: with (0, "a") and (1,
    // "b") present, registering (1, "a") drops both.
    std::erase_if(entries_, [&](const Entry& e) { return e.index == index || e.name == name; });
    entries_.push_back({index, name, std::move(builder)});
}

const SceneManager::Entry* SceneManager::entry(int index) const {
    for (const Entry& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

int SceneManager::sceneIndexOf(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.index;
    return -1;
}

std::string SceneManager::activeSceneName() const {
    const Entry* e = entry(activeIndex_);
    return e ? e->name : std::string();
}

bool SceneManager::loadScene(int index) {
    if (!entry(index)) {
        Log::debug("SceneManager: no scene with index " + std::to_string(index));
        return false;
    }
    // One slot, not a queue: a second request before the next frame replaces the first.
    pendingIndex_ = index;
    return true;
}

bool SceneManager::loadScene(const std::string& name) {
    const int index = sceneIndexOf(name);
    if (index < 0) {
        Log::debug("SceneManager: no scene named '" + name + "'");
        return false;
    }
    return loadScene(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex_ = index;
    if (!entry(index)) {
        Log::debug("SceneManager: no scene with index " + std::to_string(index) + " to load");
        // Never queued, so its progress stays 0 and loading() does not count it.
        op->failed_ = true;
        return op;
    }
    operations_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
    const int index = sceneIndexOf(name);
    if (index < 0) Log::debug("SceneManager: no scene named '" + name + "'");
    return loadSceneAsync(index);
}

void SceneManager::advanceOperations() {
    // Loads that reached 0.9 activate in the order they were started; the last one wins.
    std::vector<std::shared_ptr<SceneLoadOperation>> still;
    for (auto& op : operations_) {
        // Tested before the step below, so progress reads 0.225, 0.45, 0.675 and 0.9 after four
        // calls and the fifth activates.
        if (op->progress_ >= SceneLoadOperation::kReadyProgress && op->allowSceneActivation) {
            activate(op->sceneIndex_);
            op->progress_ = 1.0f;
            op->done_ = true;
            continue;
        }
        if (op->framesRun_ < SceneLoadOperation::kLoadFrames) {
            ++op->framesRun_;
            // The float factor must come first: framesRun_ / kLoadFrames alone is integer division
            // and would give 0 until the fourth step.
            op->progress_ = SceneLoadOperation::kReadyProgress * op->framesRun_ /
                            SceneLoadOperation::kLoadFrames;
        }
        still.push_back(op);
    }
    operations_ = std::move(still);
}

void SceneManager::activate(int index) {
    const Entry* e = entry(index);
    if (!e) return;
    Builder builder = e->builder;  // the entry may be replaced while the scene builds
    const std::string name = e->name;
    if (active_) {
        // Cleared while active_ still holds it, so code run by the teardown can still find the
        // scene through activeScene().
        active_->clear();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(name);
    activeIndex_ = index;
    Scene::setCurrent(active_.get());
    // Outside the try, so an exception from the setup leaves frame(), unlike a std::exception from
    // the builder.
    if (setup_) setup_(*active_);
    try {
        builder(*active_);
    } catch (const std::exception& ex) {
        // A half-built scene still runs: a broken panel must not take the whole game down.
        Log::debug("SceneManager: building '" + name + "' failed: " + ex.what());
    }
    Log::debug("SceneManager: scene '" + name + "' loaded");
}

void SceneManager::frame(double realFrameSeconds, double realNow) {
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        // Reset before activating, so a loadScene() call made by the builder survives and takes
        // effect next frame.
        pendingIndex_ = -1;
        activate(index);
    }
    // An asynchronous load that is due now replaces a scene activated just above.
    advanceOperations();
    if (active_) active_->frame(realFrameSeconds, realNow);
}

void SceneManager::unloadAll() {
    // Callers may still hold these operations, but they will never report done or failed.
    operations_.clear();
    pendingIndex_ = -1;
    if (active_) {
        active_->clear();
        active_.reset();
    }
    activeIndex_ = -1;
}

} // namespace zumbrel
