#pragma once
// Near misses: an enemy bullet that enters a "wow" zone around the ball makes a short
// exclamation pop up there, at most one every two seconds (real time).

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class WowManager : public Behaviour<WowManager> {
public:
    static constexpr double kQuietSeconds = 2.0;
    static inline const std::vector<std::string> kWords = {"WoW!", "Danger!", "Ouch!", "Hazard!", "Risky!"};

    Ref<GameObject> wowAnim;  // its first child's first child holds the text
    double lastWow = 0;       // real time of the last exclamation
    int wows = 0;             // how many this run, for the driver
    std::string lastWord;

    void awake() override;
    void applyWow(Vec3 at);
};

} // namespace zumbrel
