/*
 * Runs HTTP transfers through libcurl in two ways. send() prepares a Transfer on the caller's
 * thread and queues it in incoming_; the worker in run() moves it to its own active list, drives
 * it and posts the reply to the main thread. sendAndWait() drives a Transfer on the calling thread
 * without the worker. mutex_ guards incoming_, inFlight_ and stopping_, while the active list
 * belongs to the worker alone.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/MainThreadQueue.h"

namespace zumbrel {
namespace {

// Must come before other curl calls; call_once keeps several clients from racing through the
// setup.
void globalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string tooLargeError() {
    return "reply body over " + std::to_string(HttpClient::kMaxReplyBytes) + " bytes";
}

// How often a transfer that may be cancelled looks at its flag while nothing else happens.
constexpr int kCancelPollMs = 50;

bool isCancelled(const HttpRequest& request) { return request.cancelled && request.cancelled->load(); }

HttpReply cancelledReply() {
    HttpReply reply;
    reply.error = "cancelled";
    return reply;
}

// One easy handle driven on its own multi handle, so a blocking transfer can still be abandoned.
class OwnMulti {
public:
    explicit OwnMulti(CURL* easy) : multi_(curl_multi_init()), easy_(easy) {
        if (multi_) curl_multi_add_handle(multi_, easy_);
    }
    ~OwnMulti() {
        if (!multi_) return;
        // The easy handle is detached before the multi handle is freed; it stays owned by its
        // Transfer, which cleans it up later.
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    OwnMulti(const OwnMulti&) = delete;
    OwnMulti& operator=(const OwnMulti&) = delete;
    CURLM* get() const { return multi_; }

private:
    CURLM* multi_;
    CURL* easy_;
};

// Header texts go straight onto the wire; a line break inside one would let a value smuggle in
// headers of its own.
bool headerIsClean(const std::string& name, const std::string& value) {
    auto clean = [](const std::string& s) {
        return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    };
    // A colon in the name would move the border between name and value, so it is refused there but
    // allowed in the value. A NUL would cut the text short when it is passed on as a C string.
    return !name.empty() && name.find(':') == std::string::npos && clean(name) && clean(value);
}

} // namespace

// One request with the curl objects it owns. Curl keeps pointers to this object, its error buffer
// and the request body, so a Transfer must stay at one address from prepare() on; that is why the
// queues hold unique_ptrs.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    Completion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle must already be off any multi handle by now. It goes before the header list,
    // which curl uses without copying.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Checked before appending, so the body never grows past the limit; exactly kMaxReplyBytes
        // still passes. The flag tells finish() why curl reports a write error.
        if (t->body.size() + n > kMaxReplyBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    // Returns an error text when the request cannot even be started.
    std::string prepare() {
        if (request.method != "GET" && request.method != "POST")
            return "unsupported method " + request.method;
        for (const auto& [name, value] : request.headers)
            if (!headerIsClean(name, value)) return "invalid header '" + name + "'";
        easy = curl_easy_init();
        if (!easy) return "cannot create a transfer";
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Curl supports other schemes, such as file, so both the first address and any redirect
        // target are limited to these two.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        // Keeps curl from using signals for timeouts, which would not suit transfers running on
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Zero or a negative value means 5 seconds. The limit covers the whole transfer: 2.5
        // becomes 2500 ms.
        const double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 5.0;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
        // Refuses a reply early when the server announces its length; onData() catches those that
        // announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // Without this curl holds larger bodies back for a second waiting for "100 Continue".
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.method == "POST") {
            // The explicit size lets a body contain NUL bytes. POSTFIELDS does not copy, so
            // request.body must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        return {};
    }

    HttpReply finish(CURLcode code) {
        HttpReply reply;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        // Tested before the general error branch, because an abort from onData() arrives there as
        // an ordinary write error.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            reply.error = tooLargeError();
            return reply;
        }
        if (code != CURLE_OK) {
            // A status line may have arrived before the failure: a 200 whose body then timed out
            // is reported as status 0.
            reply.status = 0;
            reply.error = errorText[0] ? errorText : curl_easy_strerror(code);
            return reply;
        }
        // Moved before the status check, so a 404 or 500 reply still carries the server's text
        // although it counts as a failure.
        reply.body = std::move(body);
        if (reply.status >= 400) {
            reply.error = "HTTP " + std::to_string(reply.status);
            return reply;
        }
        reply.success = true;
        return reply;
    }
};

CurlHttpClient::CurlHttpClient(std::shared_ptr<Reachability> reachability)
    : reachability_(std::move(reachability)) {
    globalInitOnce();
    multi_ = curl_multi_init();
    // Started last, because run() uses multi_ at once.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Without the wake-up the join could wait until the worker's poll runs out, up to a second.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    // These transfers never reached the multi handle. No lock is needed once the worker has been
    // joined.
    incoming_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Every completion from send() goes through here, failures before the start included, so send()
// never calls back from inside itself.
void CurlHttpClient::postReply(Completion done, HttpReply reply) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), reply = std::move(reply)] { done(reply); });
}

void CurlHttpClient::send(HttpRequest request, Completion done) {
    if (reachability_ && !reachability_->online()) {
        HttpReply reply;
        reply.error = Reachability::kOfflineError;
        postReply(std::move(done), std::move(reply));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    const std::string problem = transfer->prepare();
    if (!problem.empty()) {
        HttpReply reply;
        reply.error = problem;
        postReply(std::move(transfer->done), std::move(reply));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(transfer));
        // Counted under the same lock as the push, so the worker cannot lower the count before it
        // was raised.
        ++inFlight_;
    }
    // Gets the worker out of its poll so the request starts now.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpReply CurlHttpClient::sendAndWait(const HttpRequest& request) {
    if (reachability_ && !reachability_->online()) {
        HttpReply reply;
        reply.error = Reachability::kOfflineError;
        return reply;
    }
    // Lives on this thread's stack and is not counted by inFlight().
    Transfer transfer;
    transfer.request = request;
    const std::string problem = transfer.prepare();
    if (!problem.empty()) {
        HttpReply reply;
        reply.error = problem;
        return reply;
    }
    if (!transfer.request.cancelled) return transfer.finish(curl_easy_perform(transfer.easy));

    // Declared after transfer so that it is destroyed first, detaching the easy handle before
    // ~Transfer() frees it.
    OwnMulti multi(transfer.easy);
    if (!multi.get()) return transfer.finish(curl_easy_perform(transfer.easy));
    for (;;) {
        // Looked at before the first step too, so a flag that is already set sends nothing.
        if (isCancelled(transfer.request)) return cancelledReply();
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
            if (message->msg == CURLMSG_DONE) return transfer.finish(message->data.result);
        curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMs, nullptr);
    }
}

int CurlHttpClient::inFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void CurlHttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            for (auto& transfer : incoming_) {
                // Only the worker drives the shared multi handle; other threads just call
                // curl_multi_wakeup(), which curl allows from any thread.
                curl_multi_add_handle(multi, transfer->easy);
                active.push_back(std::move(transfer));
            }
            incoming_.clear();
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        // Comes before the finished messages are read, so a transfer that completes just as its
        // flag is set is reported as cancelled.
        for (auto it = active.begin(); it != active.end();) {
            if (!isCancelled((*it)->request)) {
                ++it;
                continue;
            }
            // Must precede the erase, which destroys the Transfer and its easy handle.
            curl_multi_remove_handle(multi, (*it)->easy);
            postReply(std::move((*it)->done), cancelledReply());
            it = active.erase(it);
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is only valid until the handle is removed, so take what we need now.
            const CURLcode result = message->data.result;
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == active.end()) continue;
            // Takes ownership first, so erasing the list entry does not destroy the transfer while
            // its reply is being built.
            std::unique_ptr<Transfer> transfer = std::move(*it);
            active.erase(it);
            curl_multi_remove_handle(multi, transfer->easy);
            HttpReply reply = transfer->finish(result);
            postReply(std::move(transfer->done), std::move(reply));
            std::lock_guard<std::mutex> lock(mutex_);
            // Lowered after the post, so a count of zero means the replies have already been
            // queued.
            --inFlight_;
        }
        // Setting a cancel flag wakes nobody, so the poll is shortened while an active transfer
        // has one.
        const bool cancellable = std::any_of(active.begin(), active.end(),
                                             [](const auto& t) { return t->request.cancelled != nullptr; });
        curl_multi_poll(multi, nullptr, 0, cancellable ? kCancelPollMs : 1000, nullptr);
    }
    // Detaches what is still running before the list frees the easy handles; their completions are
    // dropped uncalled.
    for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
}

} // namespace zumbrel
