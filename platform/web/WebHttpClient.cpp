#include "platform/web/WebHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace zumbrel {

struct WebHttpClient::Shared {
    bool alive = true;
    int inFlight = 0;
};

namespace {

// What one fetch needs until the browser answers; freed in the callback.
struct Transfer {
    std::weak_ptr<WebHttpClient::Shared> client;
    HttpClient::Completion done;
    std::shared_ptr<const std::atomic<bool>> cancelled;
    std::string method;
    std::string body;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headers;  // name, value, ..., null
};

void post(HttpClient::Completion done, HttpReply reply) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), reply = std::move(reply)] { done(reply); });
}

void finished(emscripten_fetch_t* fetch, bool succeeded) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpReply reply;
    reply.status = fetch->status;
    if (transfer->cancelled && transfer->cancelled->load()) {
        reply.status = 0;
        reply.error = "cancelled";
    } else if (static_cast<size_t>(fetch->numBytes) > HttpClient::kMaxReplyBytes) {
        reply.error = "the reply is larger than " + std::to_string(HttpClient::kMaxReplyBytes) + " bytes";
    } else if (succeeded && fetch->status >= 200 && fetch->status < 300) {
        reply.success = true;
        if (fetch->data && fetch->numBytes > 0) reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else if (fetch->status >= 300) {
        reply.error = "HTTP " + std::to_string(fetch->status);
        if (fetch->data && fetch->numBytes > 0) reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        // The browser says no more than that the request failed (refused, timed out, blocked).
        reply.error = fetch->statusText[0] ? std::string("failed: ") + fetch->statusText
                                           : std::string("the request failed or timed out");
    }
    emscripten_fetch_close(fetch);
    if (auto client = transfer->client.lock(); client && client->alive) {
        --client->inFlight;
        post(std::move(transfer->done), std::move(reply));
    }
    delete transfer;
}

// A page served over https may not call plain http (the browser blocks it): an address on the
// page's own host and port is asked with the page's scheme, so the score server behind the
// same origin answers either way.
std::string withPageScheme(const std::string& url) {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var url = UTF8ToString($0);
        try {
            if (location.protocol === 'https:') {
                var port = location.port || '443';
                var plain = 'http://' + location.hostname + ':' + port + '/';
                if (url.indexOf(plain) === 0) url = 'https://' + location.host + '/' + url.substring(plain.length);
            }
        } catch (e) {}
        return allocateUTF8(url);
    }, url.c_str()));
    if (!text) return url;
    std::string result(text);
    free(text);
    return result;
}

void onSuccess(emscripten_fetch_t* fetch) { finished(fetch, true); }
void onError(emscripten_fetch_t* fetch) { finished(fetch, false); }

} // namespace

WebHttpClient::WebHttpClient(std::shared_ptr<Reachability> reachability)
    : reachability_(std::move(reachability)), shared_(std::make_shared<Shared>()) {}

WebHttpClient::~WebHttpClient() { shared_->alive = false; }

int WebHttpClient::inFlight() const { return shared_->inFlight; }

void WebHttpClient::send(HttpRequest request, Completion done) {
    if (reachability_ && !reachability_->online()) {
        HttpReply reply;
        reply.error = Reachability::kOfflineError;
        post(std::move(done), std::move(reply));
        return;
    }
    if (request.method != "GET" && request.method != "POST") {
        HttpReply reply;
        reply.error = "unsupported method " + request.method;
        post(std::move(done), std::move(reply));
        return;
    }
    auto* transfer = new Transfer;
    transfer->client = shared_;
    transfer->done = std::move(done);
    transfer->cancelled = request.cancelled;
    transfer->method = request.method;
    transfer->body = std::move(request.body);
    for (const auto& [name, value] : request.headers) {
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    for (const std::string& text : transfer->headerTexts) transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, transfer->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = transfer;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
    attr.requestHeaders = transfer->headers.data();
    if (transfer->method == "POST") {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    ++shared_->inFlight;
    emscripten_fetch(&attr, withPageScheme(request.url).c_str());
}

HttpReply WebHttpClient::sendAndWait(const HttpRequest&) {
    HttpReply reply;
    reply.error = kNoBlockingError;
    return reply;
}

} // namespace zumbrel
