#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// The world rank's screens (the nick entry, the board with its row templates, the rank texts
// and arrows of the menu and the level-complete screen) and the connectivity guard's panels,
// built under `layer` and wired to RankManager and InternetManager.
void buildRankContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
