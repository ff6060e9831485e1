#pragma once
// What the level's own objects (the ball, its enemies, the collectables, the camera's bottom
// line) tell the floors above play: the menu's progress bar, the collectables, the missions and
// the race. One component on the hub's object, so the objects cloned from templates need no
// wiring of their own; the hooks are plugged in at set-up (game/flow/FloorHooks.cpp).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"

namespace zumbrel {

class PlayEvents : public Behaviour<PlayEvents> {
public:
    // An enemy fell (not a castle's king): the level's progress bar follows.
    Hook<void()> progressMoved{"PlayEvents.progressMoved"};
    // An ordinary enemy fell at its place: a collectable may drop there.
    Hook<void(GameObject* enemy)> enemyKilled{"PlayEvents.enemyKilled"};
    // Any enemy fell, by its name: the current mission's hunt counts it.
    Hook<void(const std::string& name)> enemyHunted{"PlayEvents.enemyHunted"};
    // The ball or a spear touched the collectable `item`.
    Hook<void(GameObject* item)> itemTouched{"PlayEvents.itemTouched"};
    // The ball was lost in a race: the race puts it back.
    Hook<void()> raceBallLost{"PlayEvents.raceBallLost"};
    // The race's opponents in the level, for an enemy choosing whom to shoot; null when there is
    // no race to ask.
    Hook<const std::vector<Ref<GameObject>>*()> raceOpponents{"PlayEvents.raceOpponents"};
    // The ball climbed past a checkpoint: the in-level offers leave the screen.
    Hook<void()> checkpointPassed{"PlayEvents.checkpointPassed"};
};

// The running scene's PlayEvents, on the hub's object; throws MissingReference when there is
// none, like a missing manager.
PlayEvents& playEvents();

} // namespace zumbrel
