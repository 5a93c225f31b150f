// The online managers' GET: the reply goes to the manager instance that exists when it
// arrives, so that a reply to an instance that is gone (tests reset it) reaches nobody.
#pragma once

#include <string>

#include "engine/core/instance_slot.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"

template <class Manager>
engine::network::HttpRequest* sendGetToInstance(
    const std::string& url, const char* tag,
    void (Manager::*handler)(engine::network::HttpResponse*)) {
    using engine::network::HttpClient;
    using engine::network::HttpRequest;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([handler](HttpClient*, engine::network::HttpResponse* response) {
        if (Manager* manager = engine::instanceSlot<Manager>().get()) (manager->*handler)(response);
    });
    HttpClient::getInstance()->sendImmediate(request);
    return request;
}
