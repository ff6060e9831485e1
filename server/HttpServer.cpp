/*
 * Accepts TCP clients and answers their HTTP requests through the handler it is given. The first
 * loop accepts and counts each socket in, then hands it to one of the event loops, where a
 * Connection repeats one cycle: wait, read the head, let the handler screen it, read the body, run
 * the handler, write the reply. Handlers marked as blocking run on the worker pool and post their
 * reply back to the loop. Impl holds what connections share: the limits, the counters and the
 * stopping flag. bind() must come before run(), and stop() makes run() return once the remaining
 * connections have ended.
 */
#include "server/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <limits>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace zumbrel::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// Rebuilds the view from the same pointer and length without copying, so the result lives only as
// long as the Beast message behind it.
std::string_view sv(beast::string_view s) {
    return {s.data(), s.size()};
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower() is undefined for negative values, which bytes above 127 would be where char is
        // signed; hence the casts.
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    // An unlisted status borrows a phrase from its range: 302 gives "OK", 418 "Bad Request" and
    // 502 "Internal Server Error".
    default: return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Internal Server Error";
    }
}

// "Date: ..." for the current second, formatted once a second per thread.
const std::string& dateHeader() {
    // One cache per thread needs no lock. The returned reference is rewritten by a later call on
    // the same thread, so callers copy the text at once, as reply() does.
    thread_local std::time_t last = 0;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != last) {
        last = now;
        std::tm tm{};
        gmtime_r(&now, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "Date: %a, %d %b %Y %H:%M:%S GMT\r\n", &tm);
        text = buf;
    }
    return text;
}

// A small JSON error the plumbing itself answers with (the handlers write their own).
HttpReply plainError(int status, const char* message) {
    HttpReply r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    // The message goes in unescaped, so it must hold no quotes, backslashes or control characters.
    // With 413 and "too large" the body is {"error":"too large","status":413}.
    r.body = std::string("{\"error\":\"") + message + "\",\"status\":" + std::to_string(status) + "}";
    // Closing is the default because most of these errors leave part of a request unread, and the
    // next one could not be found; runHandler() switches it off.
    r.close = true;
    return r;
}

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// Handlers that may block: a plain queue and a fixed set of threads.
class WorkerPool {
public:
    explicit WorkerPool(int threads) {
        // The threads start in the constructor's body, when stopping_, declared after threads_, is
        // already initialised; loop() reads it straight away.
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so that a thread between testing its condition and falling
            // asleep cannot miss the wake-up.
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            // Declared inside the loop so that whatever the job holds, such as a reference to a
            // connection, is released before the next wait.
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                // Reached with an empty queue only when stopping, so jobs already queued still run
                // before the destructor's join returns.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so the other threads can take jobs meanwhile. An exception
            // leaving a job would end the process; dispatch() posts work whose handler call is
            // already wrapped in a catch.
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace

std::string_view HttpRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsNoCase(k, name)) return v;
    return {};
}

// header() gives an empty view both for a missing header and for one sent with an empty value;
// this tells the two apart.
bool HttpRequest::hasHeader(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsNoCase(k, name)) return true;
    return false;
}

class Connection;

// One event loop. The 1 tells Asio to expect a single thread in the context, and run() gives each
// loop just one. The list holds plain pointers that keep nothing alive: a connection lives through
// the handlers pending on it, and closeNow() takes it off the list.
struct Loop {
    asio::io_context context{1};
    std::list<Connection*> connections; // touched only on this loop's thread
};

struct HttpServer::Impl {
    HttpLimits limits;
    HttpHandler& handler;
    std::vector<std::unique_ptr<Loop>> loops;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    std::unique_ptr<WorkerPool> workers;
    std::atomic<bool> stopping{false};
    std::atomic<int64_t> open{0};
    std::atomic<int64_t> refused{0};
    std::mutex addressMutex;
    std::unordered_map<std::string, int> perAddress;
    // Needs no lock or atomic: accept() runs only on the first loop's thread.
    size_t nextLoop = 0;

    Impl(HttpLimits l, HttpHandler& h) : limits(l), handler(h) {
        // A limit of zero or less still yields one loop, and likewise one worker below, so
        // loops[0] exists for the acceptor.
        const int n = std::max(1, limits.ioThreads);
        for (int i = 0; i < n; ++i) loops.push_back(std::make_unique<Loop>());
        // Without a guard, a context's run() would return as soon as it had nothing to do, before
        // the first connection reached that loop.
        for (auto& loop : loops) guards.push_back(asio::make_work_guard(loop->context));
        workers = std::make_unique<WorkerPool>(std::max(1, limits.workerThreads));
    }
    // A worker's job or a handler still queued on a loop may hold the last reference to a
    // connection, whose end leaves perAddress: they let go first, while the counts still exist
    // (members would otherwise go in reverse order, the counts before the workers and loops).
    ~Impl() {
        // This joins the workers, so a job still running can post its reply to a loop that exists.
        // The acceptor then goes before the context it was made on.
        workers.reset();
        acceptor.reset();
        guards.clear();
        loops.clear();
    }

    // Counts the connection in; false when its address or the server is full.
    bool admit(const std::string& address) {
        // Tested outside the lock, which is enough: only the accepting thread raises the count,
        // and a leave() running at the same time can only lower it.
        if (open.load() >= limits.maxConnections) return false;
        std::lock_guard lock(addressMutex);
        int& count = perAddress[address];
        if (count >= limits.maxConnectionsPerAddress) {
            // The lookup above creates an entry at 0. With a limit of 0 nobody would ever leave
            // it, so it is removed here. With a limit of 256, a count of 255 still lets one more
            // in and 256 does not.
            if (count == 0) perAddress.erase(address);
            return false;
        }
        ++count;
        ++open;
        return true;
    }
    // Undoes one successful admit(). It is called from the connection's destructor, on whichever
    // thread drops the last reference, hence the lock. Erasing at zero keeps the map to addresses
    // that have connections open.
    void leave(const std::string& address) {
        std::lock_guard lock(addressMutex);
        auto it = perAddress.find(address);
        if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
        --open;
    }

    void accept();
    void refuse(tcp::socket socket);
};

// One client connection, living on one loop. Every step runs on that loop's thread, so nothing
// here needs a lock; a handler on a worker thread posts its reply back to the loop.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::Impl& server, Loop& loop, tcp::socket socket, std::string address)
        : server_(server), loop_(loop), socket_(std::move(socket)), timer_(loop.context), address_(std::move(address)) {
        // Caps what may be buffered at one time: 8192 + 4096 + 1024 = 13312 bytes with the default
        // limits. Going past it surfaces as buffer_overflow in onHead() or onBody().
        buffer_.max_size(server_.limits.maxHeaderBytes + server_.limits.maxBodyBytes + 1024);
    }

    // The place is given back here and not in closeNow(), so a closed connection still counts
    // until its last pending handler has let go of it.
    ~Connection() { server_.leave(address_); }

    // Separate from the constructor because shared_from_this() works only once a shared_ptr owns
    // the object. It must run on the loop's thread, as it changes the loop's list.
    void start() {
        where_ = loop_.connections.insert(loop_.connections.end(), this);
        registered_ = true;
        boost::system::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        waitForRequest();
    }

    // Shut down: an idle connection goes now, a busy one after its reply.
    void stopIfIdle() {
        // In the other states nothing is needed: reply() sees the stopping flag and marks the
        // reply as the last one, and waitForRequest() closes instead of waiting.
        if (state_ == State::Idle) closeNow();
    }

private:
    // Closed is final. Handlers that complete after closeNow() test for it and do nothing more.
    enum class State { Idle, Reading, Handling, Writing, Closing, Closed };

    void arm(double secondsFromNow) {
        // Setting a new expiry cancels the previous wait, whose handler then gets an error and
        // does nothing, so each step replaces the deadline of the one before.
        timer_.expires_after(seconds(secondsFromNow));
        timer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
            if (!ec) self->closeNow(); // the deadline passed: whatever is pending is cancelled
        });
    }

    void waitForRequest() {
        if (server_.stopping) return closeNow();
        state_ = State::Idle;
        // These bytes have already left the socket, so waiting for it to become readable could
        // wait for data that never comes.
        if (buffer_.size() > 0) return readHead(); // a pipelined request is already here
        arm(server_.limits.idleSeconds);
        // Waits for readability without reading, so the request deadline starts at the first byte
        // and not while the connection idles. The peer's closing also ends this wait; readHead()
        // then meets the end of the stream.
        socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](boost::system::error_code ec) {
            if (ec || self->state_ == State::Closed) return self->closeNow();
            self->readHead();
        });
    }

    void readHead() {
        state_ = State::Reading;
        arm(server_.limits.requestSeconds);
        request_ = HttpRequest{};
        request_.started = std::chrono::steady_clock::now();
        request_.peer = address_;
        route_ = -1;
        // A Beast parser handles a single message, so each request gets a fresh one. Bytes left in
        // buffer_ beyond the previous request carry over to it.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.limits.maxHeaderBytes));
        // The length is judged below, once the head is known; the limit itself is set before the
        // body is read.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, size_t) { self->onHead(ec); });
    }

    void onHead(beast::error_code ec) {
        if (state_ == State::Closed) return;
        if (ec == http::error::body_limit) return replyAndClose(plainError(413, "the body is too large"));
        if (ec) {
            // The client has gone or the connection was closed on this side, so there is nobody to
            // answer.
            if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == asio::error::eof ||
                ec == asio::error::connection_reset)
                return closeNow();
            if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
                return replyAndClose(plainError(431, "the request head is too large"));
            return replyAndClose(plainError(400, "malformed request"));
        }
        auto& message = parser_->get();
        // From here on request_ holds views into the parser's message, so parser_ must stay
        // untouched until finished() has been called.
        request_.method = sv(message.method_string());
        request_.target = sv(message.target());
        const auto query = request_.target.find('?');
        // Without a '?' the search gives npos and substr() takes the whole target; "/top?n=5"
        // gives "/top".
        request_.path = request_.target.substr(0, query);
        // Beast packs the version into one number: 11 becomes 1 and 1, 10 becomes 1 and 0.
        request_.versionMajor = static_cast<int>(message.version() / 10);
        request_.versionMinor = static_cast<int>(message.version() % 10);
        request_.headers.clear();
        for (const auto& field : message) request_.headers.emplace_back(sv(field.name_string()), sv(field.value()));
        keepAlive_ = parser_->keep_alive();

        const bool expectsContinue = equalsNoCase(request_.header("Expect"), "100-continue");
        const auto length = parser_->content_length();
        // A body of exactly the limit passes: 4096 is read, 4097 is refused. A chunked body has no
        // length here and is held to the limit in readBody().
        if (length && *length > server_.limits.maxBodyBytes) {
            // Refused on its length alone: not a byte of the body is read, nor asked for.
            return replyAndClose(plainError(413, "the body is too large"));
        }
        HttpHandler::Admission admission;
        try {
            admission = server_.handler.screen(request_);
        } catch (...) {
            return replyAndClose(plainError(500, "internal error"));
        }
        route_ = admission.route;
        blocking_ = admission.blocking;
        if (admission.refusal) {
            refusal_ = std::move(admission.refusal);
            // A parser that is done after the head means the request has no body, so the
            // connection can go on to the next request right after this reply.
            if (parser_->is_done()) return reply(std::move(*refusal_));
            if (expectsContinue) {
                // The client holds its body back until told to send it; it is not told.
                refusal_->close = true;
                return reply(std::move(*refusal_));
            }
            // Read the body and drop it, so that the next request is parsed from its own start.
            return readBody();
        }
        // Moving from *refusal_ leaves the optional engaged, so without this reset the refusal of
        // an earlier request would make onBody() answer this one with it.
        refusal_.reset();
        if (parser_->is_done()) return dispatch();
        if (expectsContinue) {
            // Static because the asynchronous write needs the text after this function has
            // returned. No new deadline is set: the one from readHead() covers this write and the
            // body too.
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            state_ = State::Writing;
            return asio::async_write(socket_, asio::buffer(kContinue),
                                     [self = shared_from_this()](boost::system::error_code wec, size_t) {
                                         if (wec || self->state_ == State::Closed) return self->closeNow();
                                         self->readBody();
                                     });
        }
        readBody();
    }

    void readBody() {
        state_ = State::Reading;
        // Set before any body byte is parsed; it also stops a chunked body, whose length is known
        // only as it arrives.
        parser_->body_limit(server_.limits.maxBodyBytes);
        http::async_read(socket_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onBody(ec); });
    }

    void onBody(beast::error_code ec) {
        if (state_ == State::Closed) return;
        if (ec == http::error::body_limit) return replyAndClose(plainError(413, "the body is too large"));
        if (ec == http::error::buffer_overflow) return replyAndClose(plainError(413, "the body is too large"));
        if (ec) {
            if (ec == asio::error::operation_aborted || ec == http::error::end_of_stream || ec == asio::error::eof ||
                ec == http::error::partial_message || ec == asio::error::connection_reset)
                return closeNow();
            return replyAndClose(plainError(400, "malformed request"));
        }
        // The body was read only to get past it; the refusal kept by onHead() is the answer, and
        // handle() is not called.
        if (refusal_) {
            HttpReply r = std::move(*refusal_);
            refusal_.reset();
            return reply(std::move(r));
        }
        // Only the body moves out of the parser; the method, target and header views still point
        // into it.
        request_.body = std::move(parser_->get().body());
        dispatch();
    }

    void dispatch() {
        state_ = State::Handling;
        // No deadline applies while the handler works; reply() sets the one for writing.
        timer_.cancel(); // the request is in; what is left is ours to do
        // Runs on the loop's own thread, so a handler that blocked here would hold up every
        // connection of this loop.
        if (!blocking_) {
            HttpReply r;
            runHandler(r);
            return reply(std::move(r));
        }
        // The guard keeps the loop running while the handler works, also after stop().
        server_.workers->post([self = shared_from_this(), guard = asio::make_work_guard(loop_.context)] {
            auto r = std::make_shared<HttpReply>();
            self->runHandler(*r);
            asio::post(self->loop_.context, [self, r] { self->reply(std::move(*r)); });
        });
    }

    void runHandler(HttpReply& r) {
        try {
            server_.handler.handle(request_, route_, r);
        } catch (...) {
            // Replaces whatever the handler had filled in before it threw. The request has been
            // read in full by now, so the connection can stay open.
            r = plainError(500, "internal error");
            r.close = false;
        }
    }

    void replyAndClose(HttpReply r) {
        r.close = true;
        reply(std::move(r));
    }

    void reply(HttpReply r) {
        if (state_ == State::Closed) return;
        // Kept in a member, as head_ is, because the asynchronous write reads both after this
        // function has returned.
        reply_ = std::move(r);
        if (!keepAlive_ || server_.stopping) reply_.close = true;
        // Taken after the move: a short string keeps its text inside the object, so a view into
        // the old reply would not follow it.
        const std::string_view body = reply_.bodyView();
        head_.clear();
        head_ += "HTTP/1.1 ";
        head_ += std::to_string(reply_.status);
        head_ += ' ';
        head_ += reason(reply_.status);
        head_ += "\r\nServer: zumbrel-server\r\n";
        head_ += dateHeader();
        if (!reply_.contentType.empty()) {
            head_ += "Content-Type: ";
            head_ += reply_.contentType;
            head_ += "\r\n";
        }
        for (const auto& [name, value] : reply_.headers) {
            head_ += name;
            head_ += ": ";
            head_ += value;
            head_ += "\r\n";
        }
        if (reply_.status != 304 && reply_.status >= 200) {
            head_ += "Content-Length: ";
            head_ += std::to_string(body.size());
            head_ += "\r\n";
        }
        // HTTP/1.1 connections persist by default, so only closing is announced.
        if (reply_.close) head_ += "Connection: close\r\n";
        head_ += "\r\n";
        // A HEAD reply states the length of the body but leaves the body out; the client would
        // otherwise take it for the start of the next reply. When the head never parsed, the
        // method is empty and the body is sent.
        const bool withBody = !request_.isHead() && reply_.status != 304;
        // Head and body go out in one gathered write, so a shared body is not copied.
        std::array<asio::const_buffer, 2> buffers{asio::buffer(head_),
                                                  withBody ? asio::buffer(body.data(), body.size()) : asio::const_buffer()};
        state_ = State::Writing;
        arm(server_.limits.writeSeconds);
        asio::async_write(socket_, buffers, [self = shared_from_this()](boost::system::error_code ec, size_t) {
            self->onWritten(ec);
        });
    }

    void onWritten(boost::system::error_code ec) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request_.started).count();
        const int status = reply_.status;
        try {
            // Comes before parser_ is reset, since the views in request_ point into it. A failed
            // write is reported as status 0, and an exception from the handler's bookkeeping is
            // dropped so that it cannot end the loop.
            server_.handler.finished(request_, route_, ec ? 0 : status, ms);
        } catch (...) {
        }
        if (ec || state_ == State::Closed) return closeNow();
        if (reply_.close) return lingeringClose();
        // Lets go of a shared body now and not only at the next reply.
        reply_ = HttpReply{};
        parser_.reset();
        waitForRequest();
    }

    // Closing a socket that still holds unread input sends a reset, which can destroy the reply
    // before the client reads it. So: stop sending, read and drop whatever comes for a moment,
    // then close.
    void lingeringClose() {
        state_ = State::Closing;
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        // A single deadline for the whole drain; drain() does not renew it, so a client that keeps
        // sending gains no time.
        arm(1.0);
        drain();
    }

    void drain() {
        socket_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](boost::system::error_code ec, size_t n) {
            self->drained_ += n;
            // Stops at the end of the input, on an error, or past 1 MiB (1u << 20 = 1048576
            // bytes).
            if (ec || self->drained_ > (1u << 20) || self->state_ == State::Closed) return self->closeNow();
            self->drain();
        });
    }

    // May be called repeatedly; only the first call acts. Closing cancels the pending operations,
    // whose handlers still run later, hold the connection until then and find it Closed. It must
    // run on the loop's thread because of the list.
    void closeNow() {
        if (state_ == State::Closed) return;
        state_ = State::Closed;
        boost::system::error_code ignored;
        timer_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        if (registered_) {
            loop_.connections.erase(where_);
            registered_ = false;
        }
    }

    HttpServer::Impl& server_;
    Loop& loop_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest request_;
    HttpReply reply_;
    std::optional<HttpReply> refusal_;
    std::string head_;
    std::array<char, 4096> scratch_{};
    size_t drained_ = 0;
    State state_ = State::Idle;
    bool keepAlive_ = true;
    bool blocking_ = false;
    int route_ = -1;
    bool registered_ = false;
    // Valid only while registered_ is true. A list iterator survives the removal of other
    // elements, so connections can leave in any order.
    std::list<Connection*>::iterator where_;
};

// Runs on the accepting thread, so it must not wait for the client. The socket was never counted
// in, so nothing is given back.
void HttpServer::Impl::refuse(tcp::socket socket) {
    ++refused;
    // A short answer so a well-behaved client knows why, then the socket goes.
    static const std::string kBody = "{\"error\":\"too many connections\",\"status\":503}";
    static const std::string kFull = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
                                     "Content-Length: " + std::to_string(kBody.size()) +
                                     "\r\nConnection: close\r\nRetry-After: 1\r\n\r\n" + kBody;
    auto s = std::make_shared<tcp::socket>(std::move(socket));
    boost::system::error_code ignored;
    s->non_blocking(true, ignored);
    // One non-blocking send: if it does not fit, the client gets a bare close.
    s->send(asio::buffer(kFull), 0, ignored);
    s->shutdown(tcp::socket::shutdown_both, ignored);
    s->close(ignored);
}

void HttpServer::Impl::accept() {
    if (stopping) return;
    // Deals sockets out in turn: with four loops 0, 1, 2, 3, then 0 again. The socket is created
    // on the chosen loop's context, while the handler below runs on the acceptor's loop.
    Loop& loop = *loops[nextLoop++ % loops.size()];
    acceptor->async_accept(loop.context, [this, &loop](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || stopping) return;
        if (!ec) {
            boost::system::error_code aec;
            const auto remote = socket.remote_endpoint(aec);
            // The lookup fails when the client has already gone; such sockets share the count of
            // the address "-".
            std::string address = aec ? std::string("-") : remote.address().to_string();
            if (!admit(address)) {
                refuse(std::move(socket));
            } else {
                // The connection's own steps run on its loop's thread.
                asio::post(loop.context, [this, &loop, s = std::make_shared<tcp::socket>(std::move(socket)),
                                          address = std::move(address)]() mutable {
                    // Takes over the place that admit() counted; the connection's destructor gives
                    // it back.
                    auto c = std::make_shared<Connection>(*this, loop, std::move(*s), std::move(address));
                    c->start();
                });
            }
        } else if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space) {
            // Out of file descriptors: pause a moment rather than spin on the error.
            auto timer = std::make_shared<asio::steady_timer>(loops[0]->context, std::chrono::milliseconds(50));
            // The handler holds the timer, which would otherwise be destroyed on return and cancel
            // its own wait.
            timer->async_wait([this, timer](boost::system::error_code) { accept(); });
            return;
        }
        // One accept is pending at a time, so each outcome has to start the next; other errors
        // simply try again.
        accept();
    });
}

HttpServer::HttpServer(HttpLimits limits, HttpHandler& handler) : impl_(std::make_unique<Impl>(limits, handler)) {}

HttpServer::~HttpServer() {
    // This only asks the loops to end and does not wait for them, so run() must have returned
    // before the server is destroyed.
    stop();
}

int HttpServer::bind(const std::string& address, int port) {
    boost::system::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) throw std::runtime_error("cannot listen on " + address + ": not an IP address");
    auto acceptor = std::make_unique<tcp::acceptor>(impl_->loops[0]->context);
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor->open(endpoint.protocol(), ec);
    // Each step runs only if those before it succeeded, so ec keeps the first failure for the
    // message below.
    if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message());
    // Asked of the socket because port 0 lets the system choose one.
    port_ = acceptor->local_endpoint().port();
    impl_->acceptor = std::move(acceptor);
    return port_;
}

void HttpServer::run() {
    if (!impl_->acceptor) throw std::runtime_error("run() before bind()");
    // Posted so that accepting starts on the first loop's thread. The caller of run() becomes that
    // thread, so four loops need only three new ones.
    asio::post(impl_->loops[0]->context, [this] { impl_->accept(); });
    std::vector<std::thread> threads;
    for (size_t i = 1; i < impl_->loops.size(); ++i)
        threads.emplace_back([loop = impl_->loops[i].get()] { loop->context.run(); });
    impl_->loops[0]->context.run();
    for (auto& t : threads) t.join();
}

void HttpServer::stop() {
    // Only the first call does the work; the destructor calls stop() again.
    if (impl_->stopping.exchange(true)) return;
    for (auto& loop : impl_->loops) {
        Loop* l = loop.get();
        // The acceptor and the lists belong to their loops' threads, so the work is posted there.
        // Before run() it waits in the contexts, and accept() returns at once when it sees the
        // flag.
        asio::post(l->context, [this, l] {
            if (l == impl_->loops[0].get() && impl_->acceptor) {
                boost::system::error_code ignored;
                impl_->acceptor->close(ignored);
            }
            // Copy first: closing a connection takes it off the list.
            std::vector<Connection*> all(l->connections.begin(), l->connections.end());
            // The copied pointers stay valid throughout: closing only cancels operations, and the
            // handlers that own the connections run after this one.
            for (Connection* c : all) c->stopIfIdle();
        });
    }
    // With the guards gone each loop ends once its last connection has.
    for (auto& guard : impl_->guards) guard.reset();
}

int64_t HttpServer::openConnections() const {
    return impl_->open.load();
}

int64_t HttpServer::refusedConnections() const {
    return impl_->refused.load();
}

} // namespace zumbrel::server
