#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// Builds the skin list and its screens under `layer` and wires them to the skin manager; the
// ball gets its pattern layer.
void buildSkinContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
