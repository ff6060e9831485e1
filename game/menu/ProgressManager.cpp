#include "game/menu/ProgressManager.h"

namespace zumbrel {

void ProgressManager::checkProgress() {}

} // namespace zumbrel
