#include "game/gameplay/PlayerControl.h"

namespace zumbrel {

void PlayerControl::resetLife() {}

void PlayerControl::setNormalDestroyEffect() {}

void PlayerControl::setGoldDestroyEffect() {}

} // namespace zumbrel
