#pragma once
// Pieces the economy's screens share: price and level badges, the armor tiers' colours and the
// ball as the menus draw it.

#include <string>

#include "engine/GameObject.h"
#include "game/content/UiKit.h"

namespace zumbrel {

class Scene;

namespace economy_kit {

// A small round badge with a number or word in its child "text".
GameObject* badge(Scene& scene, GameObject* parent, const std::string& name, UiKit::Place place, Color bottom,
                  Color top, const std::string& text, float font);
// The tier colours of the armors, from plain steel to gold and beyond.
Color armorColor(int charLevel);
// The ball as the menus draw it, with or without an armor of a level around it.
GameObject* menuBall(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float d, int charLevel);

} // namespace economy_kit

} // namespace zumbrel
