/*
 * Zeroes its object's rotation when enabled and again on every late update.
 */
#include "game/gameplay/KeepUpright.h"

#include "engine/GameObject.h"

namespace zumbrel {

void KeepUpright::onEnable() { gameObject()->setRotation(0); }

void KeepUpright::lateUpdate() { gameObject()->setRotation(0); }

} // namespace zumbrel
