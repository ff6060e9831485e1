#include "game/ads/AppOpenManager.h"

namespace zumbrel {

void AppOpenManager::ShowAdIfReady() {}

} // namespace zumbrel
