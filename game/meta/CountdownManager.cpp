#include "game/meta/CountdownManager.h"

namespace zumbrel {

// LATER: the treasure countdown
void CountdownManager::startCountdown() {}

} // namespace zumbrel
