#pragma once
// The games of chance at a level's end and in the menu: the spin wheels (a ring of segments, a
// turning arrow, a claim button that shows what the segment under the arrow pays) and the
// multiplier bar of the level-complete panels.

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace zumbrel {

class Scene;
class SpinManager;
class MultiplierManager;

enum class WheelKind {
    LevelEnd,         // gold amounts from the level-end earning
    LevelEndBooster,  // the same with booster segments
    Retry,            // on the retry panel: small amounts
    Menu,             // the menu's wheel: its amounts come from remote values
};

// A wheel of `diameter` centred at `pos` of `parent`, its claim button `claimY` below the
// parent's centre; the claim button is the child "claimButton" of `parent`.
SpinManager* buildWheel(Scene& scene, GameObject* parent, WheelKind kind, Vec2 pos, float diameter, float claimY);

// The multiplier bar at `pos` of `parent` with its rewarded claim button `claimY` below the
// parent's centre; returns the cursor.
MultiplierManager* buildMultiplierBar(Scene& scene, GameObject* parent, Vec2 pos, float claimY);

} // namespace zumbrel
