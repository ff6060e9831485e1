#pragma once
// Small helpers shared by the game's source files: showing, reading and writing scene objects.
// The hub itself is reached through theHub() (GlobalVariables.h); failures are guarded with
// guarded() (engine/Guard.h).

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"

namespace zumbrel::hub_detail {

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

// The in-level boxes that go with the level's play: its progress, the level-1 hint and the
// booster bar.
inline void showInLevelBoxes(const Ref<GameObject>& gameui, bool shown) {
    GameObject* ui = gameui.get();
    if (!ui) return;
    for (const char* name : {"progressarea", "goup", "boosterprogress"})
        if (GameObject* o = ui->find(name)) o->setActive(shown);
}

} // namespace zumbrel::hub_detail
