#pragma once
// Scene 1 until the game scene takes its place: enough of everything to prove the window loop
// and the script driver. A sky gradient, hills, a sun and a star; a ball that falls onto a floor
// through the physics world; a title; a button that counts its presses ("countButton", its
// caption "countButton/caption" shows the count); and a name field ("nameField") to type into.

namespace zumbrel {

class Scene;

class DemoScene {
public:
    static constexpr const char* kName = "game";
    static void build(Scene& scene);
};

} // namespace zumbrel
