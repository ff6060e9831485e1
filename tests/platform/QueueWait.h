#pragma once
// Runs the main-thread queue the way the frame loop would until `done` holds. Loopback
// transfers take real time, so this polls; the bound only keeps a broken test from hanging.

#include <chrono>
#include <thread>

#include "engine/MainThreadQueue.h"

namespace zumbrel::test {

template <typename Pred>
bool drainUntil(Pred done, double maxSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < end) {
        MainThreadQueue::drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace zumbrel::test
