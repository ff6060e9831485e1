#pragma once
// One line per request: when, from where, method, path, status and how long it took. Bodies and
// headers are never written (a body carries a player's nick; a header may carry a credential),
// and the path is cut and stripped of control characters so that a request cannot forge lines.
//
// Request lines are gathered in memory and written at least every 200 ms (or per 64 KiB), not
// one write per request; notes are written at once. A process killed outright may lose the last
// fraction of a second of request lines, never a note.

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>

namespace zumbrel::server {

class AccessLog {
public:
    // Writes to `out` (stderr when null); does not own it.
    explicit AccessLog(std::FILE* out = nullptr);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // Writes out what is gathered.
    void flush();

    void request(std::string_view address, std::string_view method, std::string_view path, int status,
                 double millis);

    // Start-up and shut-down notes, same file.
    void note(std::string_view text);

    static std::string line(std::string_view address, std::string_view method, std::string_view path,
                            int status, double millis);

private:
    void flushLocked();

    std::FILE* out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool stopping_ = false;
    std::thread flusher_;
};

} // namespace zumbrel::server
