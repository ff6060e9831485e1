#pragma once
// The scene's feedback and feel: the combo banner, near-miss exclamations and the ball's near-miss
// zone, the protectors' drones, guns and bullets, the catcher of fallen pieces, the upgrade
// reminder, and the entrances and rules of the level-end panels.

namespace zumbrel {

class GameObject;
class GlobalVariables;
class Scene;

// After the other builders: it dresses objects they made.
void buildFeelContent(Scene& scene, GlobalVariables& hub, GameObject* camera, GameObject* ball);

} // namespace zumbrel
