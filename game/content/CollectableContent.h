#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// The collections: the four item templates that drop in play, their icons in the HUD band's
// collection button and in the collections row, the reward panel and the bursts, built under
// `layer` and wired to CollectableManager.
void buildCollectableContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
