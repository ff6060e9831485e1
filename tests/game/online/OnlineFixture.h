#pragma once
// A game scene whose score server is a FakeScoreServer on loopback. settle() lets the requests
// in flight finish (in real time) and delivers their replies with a frame, as often as replies
// lead to more requests.

#include <chrono>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "game/GameFixture.h"
#include "game/core/PermData.h"
#include "game/online/NetworkManager.h"
#include "game/online/RankManager.h"
#include "game/online/FakeScoreServer.h"

namespace zumbrel::test {

class OnlineFixture : public GameFixture {
protected:
    BuildSettings settings() override {
        BuildSettings s;
        s.scoreServerHost = "127.0.0.1";
        s.scoreServerPort = server.port();
        return s;
    }

    void settle() {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            while (services->http->inFlight() > 0 &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(12))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runner->step();
            // A reply that came back during the step waits in the queue for the next one.
            if (services->http->inFlight() == 0 && MainThreadQueue::empty()) return;
        }
    }
    // The menu of a later launch (the first one is the tutorial's), with every start-up
    // request answered.
    void toMenu() {
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(5);
        settle();
        server.clearRequests();
    }

    NetworkManager& net() { return *hub().networkManager; }
    RankManager& rank() { return *hub().rankManager; }
    PermData& perm() { return *hub().permData; }

    FakeScoreServer server;
};

} // namespace zumbrel::test
