/*
 * Holds posted callbacks behind a mutex until drain() runs them on its calling thread. A callback
 * that throws a standard exception is logged and the rest still run.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace zumbrel {
namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(work));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Swapping the batch out lets callbacks run without the lock, so one that calls post()
        // doesn't deadlock.
        batch.swap(queue());
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::debug(std::string("MainThreadQueue: callback failed: ") + e.what());
        }
    }
    // Items that failed are counted too.
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().empty();
}

} // namespace zumbrel
