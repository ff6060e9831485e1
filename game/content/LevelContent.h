#pragma once
// The level templates: areas, every enemy, boss and pair, the golden path's and the race's
// enemies, the castles, the palettes, the backdrops and the walls. All art is procedural:
// enemies differ in body shape, colour, size and barrel count, so they read apart at a glance.

namespace zumbrel {

class Scene;
class GameObject;

// Fills the hub's level generator, building, colour and backdrop managers, and places the
// walls on the camera. `camera` is the main camera's object, `hub` the hub object.
void buildLevelContent(Scene& scene, GameObject* hub, GameObject* camera);

// World size of one area (the play column is about a screen wide and a little less tall).
constexpr float kAreaWidth = 9.6f;
constexpr float kAreaHeight = 14.0f;

} // namespace zumbrel
