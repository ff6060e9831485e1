#include "game/services/SoundManager.h"

namespace zumbrel {

void SoundManager::fadeOutMusic() {}

void SoundManager::playSwing() {}

void SoundManager::playVictory() {}

void SoundManager::playReward() {}

void SoundManager::playGetItem() {}

void SoundManager::playMusic() {}

void SoundManager::playMusicWithControl() {}

} // namespace zumbrel
