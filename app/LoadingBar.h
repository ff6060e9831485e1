#pragma once
// The loader scene's one job: show the loading screen, load the game scene in the background
// and move the bar with the load's progress. The bar reads progress ÷ 0.9 (the load reports
// 0.9 when everything is in and only the switch remains), limited to 0..1.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/ui/Slider.h"

namespace zumbrel {

class LoadingBar : public Behaviour<LoadingBar> {
public:
    static constexpr int kGameScene = 1;

    Ref<GameObject> loadingScreen;
    Ref<Slider> slider;

    void start() override;
    void loadLevel(int sceneIndex);
    static float barFor(float progress);

private:
    Routine loadSync(int sceneIndex);
};

} // namespace zumbrel
