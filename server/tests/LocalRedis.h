#pragma once
// A throwaway redis-server for tests and benches: started on a free loopback port with no
// persistence, stopped (and killed with its parent, however that ends) when the object goes.

#include <memory>
#include <string>

namespace zumbrel::server::test {

int freeLoopbackPort();

class LocalRedis {
public:
    // True when a redis-server binary is installed where Debian puts it.
    static bool installed();

    // Starts one, trying a few ports; nullptr when none would start.
    static std::unique_ptr<LocalRedis> start();

    ~LocalRedis();
    LocalRedis(const LocalRedis&) = delete;
    LocalRedis& operator=(const LocalRedis&) = delete;

    int port() const { return port_; }

private:
    LocalRedis() = default;
    bool launch();

    int pid_ = -1;
    int port_ = 0;
};

// A fresh directory, removed with its files when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace zumbrel::server::test
