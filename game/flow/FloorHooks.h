#pragma once
// Plugs in every hook the lower floors of game/ declare (game/core/Hook.h): what the level, play,
// the rewards, the meta game and the online part ask of the floors above them. Called once by
// the scene set-up, when the scene is built and before its first frame: the managers on the
// hub's object and the panels' own components (the wheels, the golden path's panel) alike.
// A hook's body reaches its managers through the hub when it runs and keeps no pointer, so a
// component cloned from a plugged one is plugged too.

namespace zumbrel {

class GameObject;
class Scene;

void plugFloorHooks(Scene& scene, GameObject* hubObject);

} // namespace zumbrel
