#pragma once
// The demo scene's counting button: every click adds one and the caption shows the count.
// It registers its operation by name ("DemoScene" / "countPress"), so the button, the driver's
// `press` and `invoke` all go through the same handler the game's buttons will use.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace zumbrel {

class PressCounter : public Behaviour<PressCounter> {
public:
    static constexpr const char* kComponent = "DemoScene";
    static constexpr const char* kOperation = "countPress";
    static constexpr const char* kStoreKey = "demoPresses";

    Ref<Text> caption;
    int presses = 0;

    void awake() override;
    void start() override;
    // By default one press; `invoke DemoScene countPress 5` adds five.
    void count(int times = 1);
};

} // namespace zumbrel
