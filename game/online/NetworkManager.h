#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class NetworkManager : public Behaviour<NetworkManager> {
public:
    void startProcess();
    // Sends the saved nick to the score server.
    void updateNick();
};

} // namespace zumbrel
