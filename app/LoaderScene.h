#pragma once
// Scene 0, "loader": a gradient backdrop with the game's name and a progress bar, shown while
// the game scene loads.

namespace zumbrel {

class Scene;

class LoaderScene {
public:
    static constexpr const char* kName = "loader";
    static void build(Scene& scene);
};

} // namespace zumbrel
