#pragma once
// The browser build served from one directory at "/": index.html for "/" and for a directory,
// content types the browser insists on (application/wasm for the game's module), gzip for the
// texts and the module when the client takes it, an ETag on every file (If-None-Match answers
// 304) and "Cache-Control: no-cache", so a browser revalidates and a new build shows at once.
//
// A request can never reach outside the directory: the path is percent-decoded once, and a
// segment that is empty, "." or "..", starts with a dot (no .git or .env), or holds a NUL or a
// backslash is refused; every directory on the way and the file itself are opened with
// O_NOFOLLOW from the root's own descriptor, so a symbolic link inside the tree is refused too
// rather than followed. Files are kept in memory (and compressed once) until they change on
// disk.

#include "server/HttpServer.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zumbrel::server {

class StaticFiles {
public:
    // Throws std::runtime_error when `root` is not a readable directory.
    explicit StaticFiles(const std::string& root);
    ~StaticFiles();
    StaticFiles(const StaticFiles&) = delete;
    StaticFiles& operator=(const StaticFiles&) = delete;

    // Answers a GET or HEAD for `request.path`.
    void serve(const HttpRequest& request, HttpReply& reply);

    static std::string_view contentType(std::string_view fileName);

private:
    struct Entry {
        long long mtimeNanos = 0;
        long long size = -1;
        unsigned long long inode = 0;
        std::shared_ptr<const std::string> plain;
        std::shared_ptr<const std::string> gzip; // null when not worth it or not compressible
        std::string etag;
    };
    // Opens `relative` below the root without following links; -1 and errno otherwise.
    int openBelowRoot(const std::string& relative, bool& isDirectory) const;
    std::shared_ptr<const Entry> load(const std::string& relative, int fd);

    int rootFd_ = -1;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> cache_;
    size_t cachedBytes_ = 0;
};

} // namespace zumbrel::server
