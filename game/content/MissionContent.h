#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// Missions: the list, the mission button's two looks, the mission and locked panels with their
// prize areas, and the level-group strip of the level-complete panels, built under `layer` and
// wired to MissionManager and MidTaskManager.
void buildMissionContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
