#pragma once
// HttpClient over libcurl. One worker thread drives every transfer with a curl multi handle, so
// any number of requests are in flight at once without a thread each; finished transfers are
// handed to the main thread through MainThreadQueue.
//
// A request with a cancel flag is abandoned within about 50 ms of the flag turning true, in
// send() (the completion gets a "cancelled" failure) and in sendAndWait() (which returns it).
//
// Destroying the client abandons transfers still in flight: their callbacks never run, because
// whoever asked is being torn down too.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Reachability.h"

namespace zumbrel {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(std::shared_ptr<Reachability> reachability);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Completion done) override;
    HttpReply sendAndWait(const HttpRequest& request) override;

    // Requests handed to the worker whose completion has not been posted yet.
    int inFlight() const;

private:
    struct Transfer;
    void run();
    static void postReply(Completion done, HttpReply reply);

    std::shared_ptr<Reachability> reachability_;
    void* multi_ = nullptr;  // CURLM*
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    int inFlight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace zumbrel
