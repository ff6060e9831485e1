#pragma once
// The golden level's complete panel: shows the gathered gold and four times it on the rewarded
// claim; its continue pays the gathered gold once and goes back to the next normal level.

#include <functional>

#include "engine/Component.h"

namespace zumbrel {

class GoldenPathPanelController : public Behaviour<GoldenPathPanelController> {
public:
    Ref<GameObject> x2Text;      // the x4 claim amount
    Ref<GameObject> earnedText;  // the gathered gold
    Ref<GameObject> goldArea;    // coins flying while the gold is paid

    void onEnable() override;
    void continueButton(GameObject* button);
    void WaitAndDo(float time, std::function<void()> call) { waitAndDo(time, std::move(call)); }
};

} // namespace zumbrel
