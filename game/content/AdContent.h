#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;

// The local ad network's screens over everything else on `canvas`: the banner strip, then the
// full-screen ad (created after the banner, so it is drawn over it), then the reminder notice.
// The creatives are our own house ads for this game; no other brand appears.
void buildAdContent(Scene& scene, GameObject* canvas);

} // namespace zumbrel
