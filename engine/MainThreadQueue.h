#pragma once
// Work handed from worker threads back to the main thread. Workers post; the frame loop drains
// the queue at a frame boundary (before input is sampled), so every completion callback runs
// on the main thread between frames and game code needs no locks.

#include <functional>
#include <mutex>
#include <vector>

namespace zumbrel {

class MainThreadQueue {
public:
    static void post(std::function<void()> work);
    // Runs everything posted so far, in posting order; work posted while draining waits for the
    // next drain. Returns how many items ran.
    static int drain();
    static bool empty();
};

} // namespace zumbrel
