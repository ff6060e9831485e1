#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class NetworkManager : public Behaviour<NetworkManager> {
public:
    // The score server's clock: known once a reply carried its date (false until then, so the
    // fuel refill countdown does not start on the device's clock).
    bool dateOk = false;
    DateTime currentTime;

    void startProcess();
    // Sends the saved nick to the score server.
    void updateNick();
};

} // namespace zumbrel
