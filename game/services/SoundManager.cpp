#include "game/services/SoundManager.h"

namespace zumbrel {

void SoundManager::fadeOutMusic() {}

void SoundManager::playSwing() {}

void SoundManager::playMusicWithControl() {}

void SoundManager::playReward() {}

} // namespace zumbrel
