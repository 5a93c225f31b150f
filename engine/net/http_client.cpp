// The HTTP client: requests by id, the URL rules, the success rule and the handlers.
#include "engine/net/http_client.h"

#include "engine/core/director.h"
#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/url_rules.h"

namespace engine::network {

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::HEAD:
            return "HEAD";
        case HttpRequest::Type::POST:
            return "POST";
    }
    return "GET";
}

HttpRequest* HttpRequest::create() {
    return createAutoreleasedWith<HttpRequest>([](HttpRequest&) { return true; });
}

HttpClient* HttpClient::getInstance() {
    return lazyInstance<HttpClient>([] {
        auto client = std::make_unique<HttpClient>(makeHttpBackend());
        HttpClient* self = client.get();
        client->frameHook_ = Director::getInstance()->addFrameHook([self] { self->poll(); });
        return client;
    });
}

void HttpClient::destroyInstance() {
    instanceSlot<HttpClient>().reset();
}

HttpClient::HttpClient(std::unique_ptr<HttpBackend> backend) : backend_(std::move(backend)) {}

HttpClient::~HttpClient() {
    if (frameHook_) Director::getInstance()->removeFrameHook(frameHook_);
    backend_->cancelAll();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    uint64_t id = ++lastId_;
    pending_[id] = request;
    if (offline_) {
        refused_.push_back(HttpOutcome{id, false, 0, {}, "offline"});
        return;
    }
    if (std::optional<std::string> refusal = refuseUrl(request->getUrl())) {
        refused_.push_back(HttpOutcome{id, false, 0, {}, "refused: " + *refusal});
        return;
    }
    backend_->start(HttpTransfer{id, request->getRequestType(), request->getUrl(),
                                 request->getRequestData(), limits_,
                                 settings::get(settings::kCaFile)});
}

void HttpClient::poll() {
    if (pending_.empty()) return;  // nothing under way: a frame costs no more than this
    std::vector<HttpOutcome> ended = std::move(refused_);
    refused_.clear();
    if (backend_->activeCount() > 0) {
        std::vector<HttpOutcome> polled = backend_->poll();
        ended.insert(ended.end(), std::make_move_iterator(polled.begin()),
                     std::make_move_iterator(polled.end()));
    }
    for (HttpOutcome& outcome : ended)
        finish(std::move(outcome));
}

void HttpClient::finish(HttpOutcome outcome) {
    auto it = pending_.find(outcome.id);
    if (it == pending_.end()) return;
    RefPtr<HttpRequest> request = std::move(it->second);
    pending_.erase(it);
    HttpResponse* response = HttpResponse::create(request);
    bool succeeded = outcome.completed && outcome.status >= 200 && outcome.status < 300;
    response->setSucceed(succeeded);
    response->setResponseCode(outcome.status);
    response->setResponseData(std::move(outcome.body));
    std::string error = outcome.error;
    if (!succeeded && error.empty()) error = "status " + std::to_string(outcome.status);
    response->setErrorBuffer(succeeded ? "" : error);
    if (!succeeded && !offline_)
        log("HTTP %s %s (%s) failed: %s", methodName(request->getRequestType()),
            request->getUrl().c_str(), request->getTag().c_str(), error.c_str());
    if (const HttpRequest::Callback& callback = request->getResponseCallback())
        callback(this, response);
}

}  // namespace engine::network
