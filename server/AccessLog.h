#pragma once
// One line per request: when, from where, method, path, status and how long it took. Bodies and
// headers are never written (a body carries a player's nick; a header may carry a credential),
// and the path is cut and stripped of control characters so that a request cannot forge lines.

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace zumbrel::server {

class AccessLog {
public:
    // Writes to `out` (stderr when null); does not own it.
    explicit AccessLog(std::FILE* out = nullptr) : out_(out ? out : stderr) {}

    void request(std::string_view address, std::string_view method, std::string_view path, int status,
                 double millis);

    // Start-up and shut-down notes, same file.
    void note(std::string_view text);

    static std::string line(std::string_view address, std::string_view method, std::string_view path,
                            int status, double millis);

private:
    std::FILE* out_;
    std::mutex mutex_;
};

} // namespace zumbrel::server
