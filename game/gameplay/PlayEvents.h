#pragma once
// What the level's own objects (the ball, its enemies, the collectables, the camera's bottom
// line) tell the floors above play: the menu's progress bar, the collectables, the missions and
// the race. One component on the hub's object, so the objects cloned from templates need no
// wiring of their own; the hooks are plugged in at set-up (game/flow/FloorHooks.cpp).

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"

namespace zumbrel {

class PlayEvents : public Behaviour<PlayEvents> {
public:
    // An enemy fell (not a castle's king): the level's progress bar follows.
    std::function<void()> progressMoved;
    // An ordinary enemy fell at its place: a collectable may drop there.
    std::function<void(GameObject* enemy)> enemyKilled;
    // Any enemy fell, by its name: the current mission's hunt counts it.
    std::function<void(const std::string& name)> enemyHunted;
    // The ball or a spear touched the collectable `item`.
    std::function<void(GameObject* item)> itemTouched;
    // The ball was lost in a race: the race puts it back.
    std::function<void()> raceBallLost;
    // The race's opponents in the level, for an enemy choosing whom to shoot; null when there is
    // no race to ask.
    std::function<const std::vector<Ref<GameObject>>*()> raceOpponents;
    // The bonus's ad paid: the ball takes one mallet for this level.
    std::function<void()> bonusEarned;
    // The ball climbed past a checkpoint: the in-level offers leave the screen.
    std::function<void()> checkpointPassed;
};

// The running scene's PlayEvents, on the hub's object; throws MissingReference when there is
// none, like a missing manager.
PlayEvents& playEvents();

} // namespace zumbrel
