#include "game/online/NetworkManager.h"

namespace zumbrel {

// LATER: the online game (score server sign-in)
void NetworkManager::startProcess() {}

// LATER: the online game (the player's nick on the score server)
void NetworkManager::updateNick() {}

} // namespace zumbrel
