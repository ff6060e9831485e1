#pragma once
// A development aid: when its object is shown it wipes every saved key, so the next start
// behaves like a first launch. `zumbrel --reset-data` does the same without a scene.

#include "engine/Component.h"

namespace zumbrel {

class RemoveData : public Behaviour<RemoveData> {
public:
    void onEnable() override;
};

} // namespace zumbrel
