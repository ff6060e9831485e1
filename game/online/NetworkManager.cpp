#include "game/online/NetworkManager.h"

namespace zumbrel {

void NetworkManager::startProcess() {}

} // namespace zumbrel
