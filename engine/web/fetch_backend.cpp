// FetchBackend: emscripten_fetch with its answers kept for the client's poll.
#include "engine/web/fetch_backend.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/net/url_rules.h"

// clang-format off
EM_JS(void, tindra_detach_fetch, (unsigned id), {
    // emscripten_fetch_close() alone leaves the request running, and its handlers would
    // later write into the freed fetch: cut them, then stop the request.
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

EM_JS(char*, tindra_fetch_final_url, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    var url = xhr && xhr.responseURL || "";
    var size = lengthBytesUTF8(url) + 1;
    var copy = _malloc(size);
    stringToUTF8(url, copy, size);
    return copy;
});
// clang-format on

namespace engine::network {

namespace {
// Status of a fetch that emscripten_fetch_close() ended before its answer.
constexpr unsigned short kAbortedStatus = 0xFFFF;

std::string finalUrl(const emscripten_fetch_t* fetch) {
    char* url = tindra_fetch_final_url(fetch->id);
    std::string copy = url ? url : "";
    std::free(url);
    return copy;
}
}  // namespace

struct FetchBackend::Transfer {
    HttpTransfer spec;
    emscripten_fetch_t* fetch = nullptr;  // open while under way
    double startedMs = emscripten_get_now();
    double headersMs = -1;  // when the response headers came; -1: not yet
    bool ended = false;
    bool aborting = false;  // while our own close reports the abort back
    HttpOutcome outcome;

    explicit Transfer(HttpTransfer t) : spec(std::move(t)) { outcome.id = spec.id; }

    void start() {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, methodName(spec.method),
                     sizeof attributes.requestMethod - 1);
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // The browser's own bound on the whole request, also while frames stop.
        attributes.timeoutMSecs = (unsigned long)std::max(1L, spec.limits.requestTimeoutMs);
        if (spec.method == HttpRequest::Type::POST) {
            attributes.requestData = spec.body.data();
            attributes.requestDataSize = spec.body.size();
        }
        attributes.userData = this;
        attributes.onsuccess = &Transfer::answered;
        attributes.onerror = &Transfer::answered;
        attributes.onprogress = &Transfer::progressed;
        attributes.onreadystatechange = &Transfer::stateChanged;
        // The browser may refuse at once and answer before this returns.
        emscripten_fetch_t* started = emscripten_fetch(&attributes, spec.url.c_str());
        if (!ended) fetch = started;
        if (!fetch && !ended) fail("the browser did not start the request");
    }

    void fail(std::string why) {
        ended = true;
        outcome = {spec.id, false, 0, {}, std::move(why)};
    }

    // Ends the fetch now; the request fails with `why`.
    void abort(std::string why) {
        if (emscripten_fetch_t* open = fetch) {
            fetch = nullptr;
            aborting = true;
            tindra_detach_fetch(open->id);
            emscripten_fetch_close(open);  // reports it aborted to `answered`, which ignores it
            aborting = false;
        }
        fail(std::move(why));
    }

    static Transfer* of(emscripten_fetch_t* fetch) {
        return static_cast<Transfer*>(fetch->userData);
    }

    // A response arrived (any status), or the request failed in the browser.
    static void answered(emscripten_fetch_t* fetch) {
        Transfer* self = of(fetch);
        if (self->aborting) return;
        self->fetch = nullptr;
        self->finish(fetch);
        emscripten_fetch_close(fetch);
    }

    void finish(const emscripten_fetch_t* answer) {
        if (answer->status < 100 || answer->status == kAbortedStatus) {
            bool late = emscripten_get_now() - startedMs >= double(spec.limits.requestTimeoutMs);
            fail(late ? "no answer within " + std::to_string(spec.limits.requestTimeoutMs) + " ms"
                      : "the browser could not reach " + spec.url);
            return;
        }
        if (answer->numBytes > spec.limits.maxBodyBytes) {
            fail(overCap());
            return;
        }
        std::string reached = finalUrl(answer);
        if (!reached.empty() && reached != spec.url) {
            if (std::optional<std::string> refusal = refuseUrl(reached)) {
                fail("redirected to " + reached + ", refused: " + *refusal);
                return;
            }
        }
        ended = true;
        outcome = {spec.id, true, long(answer->status),
                   std::vector<char>(answer->data, answer->data + answer->numBytes), ""};
    }

    std::string overCap() const {
        return "the body is over the cap of " + std::to_string(spec.limits.maxBodyBytes) + " bytes";
    }

    static void progressed(emscripten_fetch_t* fetch) {
        Transfer* self = of(fetch);
        if (self->aborting || self->ended) return;
        uint64_t cap = self->spec.limits.maxBodyBytes;
        if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap)
            self->abort(self->overCap());
    }

    static void stateChanged(emscripten_fetch_t* fetch) {
        Transfer* self = of(fetch);
        if (!self->aborting && fetch->readyState >= 2 && self->headersMs < 0)
            self->headersMs = emscripten_get_now();
    }

    // The client's time-outs, checked in every poll.
    void checkTime(double nowMs) {
        if (ended) return;
        double spent = nowMs - startedMs;
        if (headersMs < 0 && spent > double(spec.limits.connectTimeoutMs))
            abort("no answer within " + std::to_string(spec.limits.connectTimeoutMs) +
                  " ms of connecting");
        else if (spent > double(spec.limits.requestTimeoutMs))
            abort("no whole answer within " + std::to_string(spec.limits.requestTimeoutMs) + " ms");
    }
};

FetchBackend::~FetchBackend() {
    cancelAll();
}

void FetchBackend::start(HttpTransfer spec) {
    transfers_.push_back(std::make_unique<Transfer>(std::move(spec)));
    transfers_.back()->start();
}

std::vector<HttpOutcome> FetchBackend::poll() {
    double now = emscripten_get_now();
    std::vector<HttpOutcome> ended;
    for (const auto& transfer : transfers_) {
        transfer->checkTime(now);
        if (transfer->ended) ended.push_back(std::move(transfer->outcome));
    }
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->ended; });
    return ended;
}

void FetchBackend::cancelAll() {
    for (const auto& transfer : transfers_)
        transfer->abort("cancelled");
    transfers_.clear();
}

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<FetchBackend>();
}

}  // namespace engine::network
