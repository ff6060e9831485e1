#pragma once
// The golden level's complete panel: shows the gathered gold and four times it on the rewarded
// claim; its continue pays the gathered gold once and goes back to the next normal level.

#include <functional>

#include "engine/Component.h"
#include "game/core/Hook.h"

namespace zumbrel {

class GoldenPathPanelController : public Behaviour<GoldenPathPanelController> {
public:
    Ref<GameObject> x2Text;      // the x4 claim amount
    Ref<GameObject> earnedText;  // the gathered gold
    Ref<GameObject> goldArea;    // coins flying while the gold is paid

    // After the gold is paid: back to the menu and on to the next normal level (plugged in at
    // set-up by game/flow).
    std::function<void()> backToNextLevel;

    void onEnable() override;
    void continueButton(GameObject* button);
    void WaitAndDo(float time, std::function<void()> call) { waitAndDo(time, std::move(call)); }
};

} // namespace zumbrel
