#pragma once
// Builds the game scene: the world (camera, ball, markers, statues, level containers and effect
// templates), the hub object with every manager, and the screens. Names are the ones the code
// looks objects up by, and every button is bound to its handler by name.

namespace zumbrel {

class Scene;

void buildGameScene(Scene& scene);

} // namespace zumbrel
