/*
 * A small HTTP server on the local machine that lets tests see real requests and choose the
 * replies. One thread accepts connections and starts another for each, which reads a single
 * request, records it, asks the handler for a response, sends it and closes. The mutex guards the
 * open sockets, the threads, the recorded requests and the meeting count, while the condition
 * variable wakes those waiting for other requests or for the end. stop has to bring each of these
 * threads to an end before the object goes away.
 */
#include "tests/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace zumbrel::test {

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so parallel test runs do not collide. getsockname
    // below reads back which it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket already listens and the port is known. A client that connects
    // before the first accept simply waits in the backlog.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, because connection threads may add requests while the test
// looks at them.
std::vector<LoopbackRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::stop() {
    // Only the first call does the work, so a test may stop the server itself and the destructor
    // can still call this.
    if (stopping_.exchange(true)) return;
    ::shutdown(listenFd_, SHUT_RDWR);
    {
        // Shutting the sockets down ends any blocked recv. Taking the lock after setting the flag
        // also means that a waiting thread either sees the flag or is already asleep when
        // notified, so no wake-up is lost.
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    wake_.notify_all();
    // The accept thread ends first; after that no new connection can be added to the list taken
    // below.
    acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are moved out so that they can be joined without the lock, which each of
        // them needs in order to finish.
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    ::close(listenFd_);
}

// Holds handlers until count calls have arrived, which proves that requests overlap. With count 2
// the first call sleeps at 1, the second makes it 2, and both return true. The result is false
// after 5 seconds or on stop. The count is not lowered here, so calls add up over the server's
// life.
bool LoopbackHttpServer::meetAt(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    wake_.notify_all();
    return wake_.wait_for(lock, std::chrono::seconds(5),
                          [&] { return waiting_ >= count || stopping_; }) && !stopping_;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked again under the lock: a connection accepted just as stop went through the open
        // sockets would be missed there, and its thread could block for good.
        if (stopping_) {
            ::close(fd);
            break;
        }
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string data;
    char buffer[65536];
    size_t headerEnd = std::string::npos;
    // A request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers. If the client leaves earlier, the rest is skipped and the socket is just closed.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    LoopbackRequest request;
    if (headerEnd != std::string::npos) {
        const std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        // For "GET /config HTTP/1.1" the spaces are at 3 and 11, so the path is the 7 characters
        // from position 4.
        const size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
        request.method = first.substr(0, sp1);
        request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        // lineEnd stands on a line break, so the next header starts 2 further on. The last header
        // has no break after it, which ends the loop.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            // Header names do not depend on case in HTTP, so they are stored in lower case and
            // looked up that way.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        const size_t length = request.headers.count("content-length")
                                  ? std::stoul(request.headers["content-length"]) : 0;
        // The first reads may already have brought part of the body, so only what is still lacking
        // from the stated length is read.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.body.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the handler runs, so a test can see a request that is never
            // answered. The lock is released first, because a handler may itself call meetAt or
            // requests.
            requests_.push_back(request);
        }
        const LoopbackResponse response = handler_(request);
        if (response.neverAnswer) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_.load(); });
        } else {
            std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n" +
                              "Content-Length: " + std::to_string(response.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + response.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
                // connection into an error return; without it the signal would end the test
                // process.
                const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed and closed under one lock, so stop cannot shut down a descriptor number that the
    // system has already given to something else.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

} // namespace zumbrel::test
