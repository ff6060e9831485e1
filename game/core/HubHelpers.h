#pragma once
// Small helpers shared by the game's source files: showing, reading and writing scene objects,
// and reaching the hub.

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"

namespace zumbrel::hub_detail {

// Managers are looked up at start-up; one that is missing fails the step that needs it like any
// other error, instead of crashing the game.
template <typename T>
T* need(T* manager) {
    if (!manager) throw std::runtime_error("a manager the hub needs is missing");
    return manager;
}

inline void show(GameObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}

inline void show(const Ref<GameObject>& obj, bool shown) { show(obj.get(), shown); }

inline bool showing(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o && o->activeInHierarchy();
}

inline void setText(const Ref<GameObject>& obj, const std::string& text) {
    if (GameObject* o = obj.get())
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

// The hub, for code that cannot go on without it.
inline GlobalVariables& theHub() {
    if (!GlobalVariables::instance) throw std::runtime_error("no hub");
    return *GlobalVariables::instance;
}

// The in-level boxes that go with the level's play: its progress, the level-1 hint and the
// booster bar.
inline void showInLevelBoxes(const Ref<GameObject>& gameui, bool shown) {
    GameObject* ui = gameui.get();
    if (!ui) return;
    for (const char* name : {"progressarea", "goup", "boosterprogress"})
        if (GameObject* o = ui->find(name)) o->setActive(shown);
}

// The analytics calls along the level road are guarded one by one: a failing service costs a
// log line, never the level.
template <typename F>
void guardedEvent(const char* failureLine, F&& f, bool withText = true) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::debug(withText ? std::string(failureLine) + e.what() : std::string(failureLine));
    }
}

} // namespace zumbrel::hub_detail
