#include "game/meta/CountdownManager.h"

namespace zumbrel {

void CountdownManager::startCountdown() {}

} // namespace zumbrel
