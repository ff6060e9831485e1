#include "game/services/SoundManager.h"

namespace zumbrel {

void SoundManager::fadeOutMusic() {}

} // namespace zumbrel
