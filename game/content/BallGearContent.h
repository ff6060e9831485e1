#pragma once
// What the ball wears in play: the boosters' weapons and companions, and the armor of each
// character level. All are built hidden on the ball; the booster and armor managers show them.

#include <vector>

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;

namespace ball_gear {

struct InGame {
    GameObject* spear;
    GameObject* twSpear;
    GameObject* twKnive;
    GameObject* mallet;
    GameObject* protector;
    GameObject* protector2;
};

// The boosters in play on the ball.
InGame buildInGameBoosters(Scene& scene, GameObject* ball);
// The armor worn on the ball in play, one per character level from 2.
std::vector<GameObject*> buildArmorItems(Scene& scene, GameObject* ball, int count);

} // namespace ball_gear

} // namespace zumbrel
