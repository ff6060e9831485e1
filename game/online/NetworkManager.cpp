#include "game/online/NetworkManager.h"

namespace zumbrel {

void NetworkManager::startProcess() {}

void NetworkManager::updateNick() {}

} // namespace zumbrel
