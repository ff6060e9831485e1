#include "game/services/SoundManager.h"

namespace zumbrel {

void SoundManager::fadeOutMusic() {}

void SoundManager::playSwing() {}

} // namespace zumbrel
