#pragma once
// The play set-up of the game scene: the ball's body, arrow and damage overlays, the camera's
// driver, markers and triggers, hit effects, the tutorial's wall, hints and enemy, checkpoints
// and floors on the area templates, bullets' movers, the aggression bar and backdrop layers.

namespace zumbrel {

class Scene;
class GameObject;

// Physics tuning of the ball: a full-power flick (a 40000 force over one 1 ms step) climbs
// about one screen (16 units), a third of the drag about a third of that.
constexpr float kBallMass = 1.0f;
constexpr float kBallGravityScale = 4.2f;
constexpr float kBallLinearDrag = 0.35f;
constexpr float kBallRadius = 0.4f;
// How far below the HUD band an enemy's middle must be before it wakes: its body's half height
// and a little more.
constexpr float kEnemyClearOfHud = 0.6f;
// The camera keeps the ball this far below its centre, so the way up stays in sight.
constexpr float kCameraLead = 4.0f;

// Called at the end of the game scene's set-up, once the hub and the screens exist.
void buildGameplayContent(Scene& scene, GameObject* hub, GameObject* camera, GameObject* ball, GameObject* canvas);

} // namespace zumbrel
