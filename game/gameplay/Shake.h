#pragma once
// The short jitter that enemies and building targets do when hit: the object jumps around its
// place for `duration` seconds by up to half of `magnitude`, then stands exactly where it was.

#include "engine/Routine.h"

namespace zumbrel {

class GameObject;

// Run it as a routine of a component on the same object, so it stops with the object.
Routine shakeInPlace(GameObject* obj, float duration, float magnitude);

} // namespace zumbrel
