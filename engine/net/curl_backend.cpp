// libcurl multi back-end: transfers advance in the client's poll, never on a thread.
#include "engine/net/curl_backend.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/net/url_rules.h"

namespace engine::network {

namespace {

using Clock = std::chrono::steady_clock;

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request: its easy handle, the body so far and where it stands in its redirects.
struct CurlBackend::Transfer {
    HttpTransfer spec;
    CURL* easy = nullptr;
    std::vector<char> body;
    bool overCap = false;
    int redirects = 0;
    Clock::time_point started = Clock::now();
    char error[CURL_ERROR_SIZE] = {};

    explicit Transfer(HttpTransfer t) : spec(std::move(t)), easy(curl_easy_init()) {}
    ~Transfer() { curl_easy_cleanup(easy); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->spec.limits.maxBodyBytes) {
            transfer->overCap = true;
            return 0;  // ends the transfer with a write error
        }
        transfer->body.insert(transfer->body.end(), data, data + bytes);
        return bytes;
    }

    // The options of every hop; `url` is this hop's.
    void setUp(const std::string& url) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!spec.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, spec.caFile.c_str());
        // A proxy from the environment never stands between us and this machine.
        std::optional<UrlParts> parts = parseUrl(url);
        curl_easy_setopt(easy, CURLOPT_PROXY, parts && isLoopbackHost(parts->host) ? "" : nullptr);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, spec.limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, remainingMs()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(spec.limits.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tindra");
        switch (spec.method) {
            case HttpRequest::Type::GET:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case HttpRequest::Type::HEAD:
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                break;
            case HttpRequest::Type::POST:
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(spec.body.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, spec.body.data());
                break;
        }
        body.clear();
        error[0] = '\0';
    }

    // The whole-request time-out covers every hop together.
    long remainingMs() const {
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        return spec.limits.requestTimeoutMs - long(spent.count());
    }

    HttpOutcome failed(std::string why) const { return {spec.id, false, 0, {}, std::move(why)}; }
};

CurlBackend::CurlBackend() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

CurlBackend::~CurlBackend() {
    cancelAll();
    curl_multi_cleanup(multi_);
}

void CurlBackend::start(HttpTransfer spec) {
    auto transfer = std::make_unique<Transfer>(std::move(spec));
    transfer->setUp(transfer->spec.url);
    curl_multi_add_handle(multi_, transfer->easy);
    transfers_.push_back(std::move(transfer));
    perform();  // on this machine the request often leaves before the frame ends
}

void CurlBackend::perform() {
    int running = 0;
    curl_multi_perform(multi_, &running);
}

std::vector<HttpOutcome> CurlBackend::poll() {
    perform();
    std::vector<HttpOutcome> ended;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        int result = message->data.result;
        curl_multi_remove_handle(multi_, transfer->easy);
        if (std::optional<HttpOutcome> outcome = finishHop(*transfer, result)) {
            ended.push_back(std::move(*outcome));
            remove(*transfer);
        } else {
            curl_multi_add_handle(multi_, transfer->easy);
        }
    }
    return ended;
}

std::optional<HttpOutcome> CurlBackend::finishHop(Transfer& transfer, int result) {
    const HttpLimits& limits = transfer.spec.limits;
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED)
        return transfer.failed("the body is over the cap of " +
                               std::to_string(limits.maxBodyBytes) + " bytes");
    if (result != CURLE_OK)
        return transfer.failed(transfer.error[0] ? transfer.error
                                                 : curl_easy_strerror(CURLcode(result)));
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (!isRedirect(status) || !location)
        return HttpOutcome{transfer.spec.id, true, status, std::move(transfer.body), ""};
    if (transfer.redirects >= limits.maxRedirects)
        return transfer.failed("more than " + std::to_string(limits.maxRedirects) + " redirects");
    std::string target = location;
    if (std::optional<std::string> refusal = refuseUrl(target))
        return transfer.failed("redirect to " + target + " refused: " + *refusal);
    if (transfer.remainingMs() <= 0) return transfer.failed("timed out while redirected");
    ++transfer.redirects;
    // After a 303, and a 301 or 302 of a POST, the next hop asks with GET, as browsers do.
    if (status == 303 || (transfer.spec.method == HttpRequest::Type::POST && status <= 302))
        transfer.spec.method = HttpRequest::Type::GET;
    transfer.setUp(target);
    return std::nullopt;
}

void CurlBackend::remove(Transfer& transfer) {
    std::erase_if(transfers_, [&](const auto& owned) { return owned.get() == &transfer; });
}

void CurlBackend::cancelAll() {
    for (const auto& transfer : transfers_)
        curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
}

}  // namespace engine::network
