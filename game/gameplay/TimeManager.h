#pragma once
// Slow motion while the player aims. Only the time scale comes back when the finger lifts: the
// fine physics step stays, so the launch force (applied over one step) keeps its strength.

#include "engine/Component.h"

namespace zumbrel {

class TimeManager : public Behaviour<TimeManager> {
public:
    float slowdownFactor = 0.05f;
    float slowdownLength = 0.02f;

    // Only while a level is being played: menus and level ends keep normal time.
    void DoSLowMotion();
};

} // namespace zumbrel
