#pragma once
// HttpClient in the browser: every request goes through the browser's fetch (emscripten's
// fetch API), so it follows the page's rules (same origin by default, the browser's own
// connection handling). Replies arrive between turns of the browser's event loop and are handed
// to the frame loop through MainThreadQueue like the desktop client's.
//
// A page cannot block for a reply, so sendAndWait() refuses at once; nothing in the browser
// build calls it (the remote-configuration fetch uses send() there).
//
// Destroying the client abandons transfers in flight: their callbacks never run.

#include <memory>

#include "platform/HttpClient.h"
#include "platform/Reachability.h"

namespace zumbrel {

class WebHttpClient : public HttpClient {
public:
    explicit WebHttpClient(std::shared_ptr<Reachability> reachability);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    static constexpr const char* kNoBlockingError = "a blocking request cannot run in a browser";

    void send(HttpRequest request, Completion done) override;
    HttpReply sendAndWait(const HttpRequest& request) override;

    // Requests started whose completion has not been posted yet.
    int inFlight() const;

    struct Shared;

private:
    std::shared_ptr<Reachability> reachability_;
    std::shared_ptr<Shared> shared_;
};

} // namespace zumbrel
