#pragma once
// The loader scene: a loading screen with a bar while the game scene loads.

namespace zumbrel {

class Scene;

void buildLoaderScene(Scene& scene);

} // namespace zumbrel
