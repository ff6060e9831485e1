#pragma once
// The server's notion of now, in whole seconds since 1970 UTC. The start data and the tournament
// schedule read it; tests put a manual clock in its place to cross a tournament's end.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zumbrel::server {

class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual int64_t nowSeconds() const = 0;
};

class SystemServerClock : public ServerClock {
public:
    int64_t nowSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

class ManualServerClock : public ServerClock {
public:
    explicit ManualServerClock(int64_t start) : now_(start) {}
    int64_t nowSeconds() const override { return now_.load(); }
    void set(int64_t seconds) { now_.store(seconds); }
    void advance(int64_t seconds) { now_.fetch_add(seconds); }

private:
    std::atomic<int64_t> now_;
};

} // namespace zumbrel::server
