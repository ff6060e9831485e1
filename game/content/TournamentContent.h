#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// The tournament's screens (the menu entry's marks, the panel with its board, opponents and race
// buttons, the not-enough panels, the countdown, the end-of-race and end-of-tournament panels),
// the race's world objects (the four opponents with their labels, start, end and respawn points,
// the bottom collider, the place badge on the ball) and the opponents' catalogue of looks, wired
// to TournamentManager.
void buildTournamentContent(Scene& scene, GlobalVariables& hub, GameObject* canvas, GameObject* camera);

} // namespace zumbrel
