// The HTTP client against real servers on 127.0.0.1: what succeeds, what fails and how,
// and that every request ends within its limits.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/http_client.h"
#include "engine/testing/headless_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/poll_http.h"
#include "tests/support/scripted_server.h"
#include "tests/support/test_certificates.h"

namespace engine::network {
namespace {

using testing_support::rawReply;

struct Outcome {
    bool called = false;
    bool succeeded = false;
    long code = -1;
    std::string body, error, tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings::clearOverrides();
        HttpClient::destroyInstance();
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        setLogSink(nullptr);
        settings::clearOverrides();
    }

    // Sends the request and polls until its handler ran (at most 15 s).
    Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                  const std::string& body = "") {
        Outcome outcome;
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag("test");
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
            outcome = {true,
                       response->isSucceed(),
                       response->getResponseCode(),
                       response->getResponseDataString(),
                       response->getErrorBuffer(),
                       response->getHttpRequest()->getTag()};
        });
        HttpClient::getInstance()->sendImmediate(request);
        EXPECT_FALSE(outcome.called) << "handlers run from the poll, never from the send";
        EXPECT_TRUE(testing_support::pollHttpUntil([&] { return outcome.called; })) << url;
        return outcome;
    }

    // Short limits, so that hung servers cost a test a second, not thirty.
    static void useShortLimits() {
        HttpLimits limits;
        limits.connectTimeoutMs = 500;
        limits.requestTimeoutMs = 1000;
        HttpClient::getInstance()->setLimits(limits);
    }

    std::vector<std::string> logged;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndTagToTheHandler) {
    testing_support::LocalHttpServer server;
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("hi\0there", 8), "application/octet-stream");
    });
    server.start();
    Outcome got = fetch(server.url("/hello"));
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, std::string("hi\0there", 8));  // bytes, not a C string
    EXPECT_EQ(got.tag, "test");
    EXPECT_TRUE(got.error.empty());
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(HttpClientTest, TheDirectorsFramesRunTheHandlers) {
    testing_support::LocalHttpServer server;
    server.routes().Get("/t", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("2019-01-31T23:59:59Z", "text/plain");
    });
    server.start();
    testing::HeadlessDriver driver({100, 100});
    std::string body;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/t"));
    request->setResponseCallback(
        [&body](HttpClient*, HttpResponse* response) { body = response->getResponseDataString(); });
    HttpClient::getInstance()->sendImmediate(request);
    for (int frame = 0; frame < 5000 && body.empty(); ++frame) {
        driver.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "2019-01-31T23:59:59Z");
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeadGetsNone) {
    testing_support::LocalHttpServer server;
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + ":" + req.body, "text/plain");
    };
    server.routes().Post("/echo", echo);
    server.routes().Get("/echo", echo);
    server.start();
    EXPECT_EQ(fetch(server.url("/echo"), HttpRequest::Type::POST, "a=1").body, "POST:a=1");
    Outcome head = fetch(server.url("/echo"), HttpRequest::Type::HEAD);
    EXPECT_TRUE(head.succeeded);
    EXPECT_EQ(head.body, "");
}

struct BadReply {
    const char* path;
    bool succeeded;
    long code;
    const char* errorHas;
};

TEST_F(HttpClientTest, EveryReplyEndsAndOnly2xxSucceeds) {
    const BadReply cases[] = {
        {"/ok", true, 200, ""},
        {"/empty", true, 200, ""},
        {"/hop", true, 200, ""},                 // one redirect, followed
        {"/missing", false, 404, "status 404"},  // a 404 page is not a picture
        {"/error", false, 500, "status 500"},    // however good the body looks
        {"/hang", false, 0, "timed out"},        // accepts and never answers
        {"/drip", false, 0, "timed out"},        // one byte at a time
        {"/truncated", false, 0, ""},
        {"/not-http", false, 0, ""},
        {"/huge-declared", false, 0, "cap"},
        {"/huge-chunked", false, 0, "cap"},
        {"/loop", false, 0, "more than 5 redirects"},
        {"/to-plain-elsewhere", false, 0, "plain HTTP goes only to this machine"},
        {"/to-file", false, 0, "refused"},
    };
    testing_support::ReplyServer server;
    server.set("/ok", rawReply(200, "fine"));
    server.set("/empty", rawReply(200, ""));
    server.set("/missing", rawReply(404, "<html>not here</html>"));
    server.set("/error", rawReply(500, "2019-01-31T23:59:59Z"));
    server.set("/truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    server.set("/hop", rawReply(301, "", "Location: /ok\r\n"));
    useShortLimits();
    for (const BadReply& c : cases) {
        logged.clear();
        Outcome got = fetch(server.url(c.path));
        EXPECT_EQ(got.succeeded, c.succeeded) << c.path;
        EXPECT_EQ(got.code, c.code) << c.path;
        EXPECT_NE(got.error.find(c.errorHas), std::string::npos) << c.path << ": " << got.error;
        EXPECT_EQ(logged.size(), c.succeeded ? 0u : 1u) << c.path;  // one line per failure
        if (!c.succeeded && c.code == 0) {
            EXPECT_EQ(got.body, "") << c.path;
        }
    }
}

TEST_F(HttpClientTest, ConnectionRefusedFails) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);  // nobody listens on that port now
    Outcome got = fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    EXPECT_FALSE(got.succeeded);
    EXPECT_EQ(got.code, 0);
    EXPECT_FALSE(got.error.empty());
}

TEST_F(HttpClientTest, PlainHttpToAnotherHostIsRefusedWithOneLine) {
    Outcome got = fetch("http://example.com/utc/now");
    EXPECT_FALSE(got.succeeded);
    EXPECT_NE(got.error.find("refused"), std::string::npos);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("http://example.com/utc/now"), std::string::npos);
}

struct TlsCase {
    const char* name;
    const std::string& cert;
    const std::string& key;
    const char* host;
    bool trustTestCa;
    bool succeeded;
};

TEST_F(HttpClientTest, HttpsVerifiesTheCertificateAndTheHostName) {
    const testing_support::TestCertificates& certs = testing_support::testCertificates();
    ASSERT_FALSE(certs.caFile.empty()) << "openssl could not make the test certificates";
    const TlsCase cases[] = {
        {"trusted, by address", certs.serverCert, certs.serverKey, "127.0.0.1", true, true},
        {"trusted, by name", certs.serverCert, certs.serverKey, "localhost", true, true},
        {"system store only", certs.serverCert, certs.serverKey, "127.0.0.1", false, false},
        {"unknown issuer", certs.untrustedCert, certs.untrustedKey, "127.0.0.1", true, false},
        {"other host name", certs.wrongHostCert, certs.wrongHostKey, "127.0.0.1", true, false},
    };
    for (const TlsCase& c : cases) {
        testing_support::LocalHttpServer server(c.cert, c.key);
        server.routes().Get("/utc/now", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2019-01-31T23:59:59Z", "text/plain");
        });
        server.start();
        if (c.trustTestCa)
            settings::set(settings::kCaFile, certs.caFile);
        else
            settings::clearOverrides();
        Outcome got = fetch(server.url("/utc/now", c.host));
        EXPECT_EQ(got.succeeded, c.succeeded) << c.name << ": " << got.error;
        if (!c.succeeded) {
            EXPECT_EQ(got.body, "") << c.name;
        }
    }
}

TEST_F(HttpClientTest, OfflineNothingLeavesAndEveryRequestFailsQuietly) {
    testing_support::ReplyServer server;
    server.set("/utc/now", rawReply(200, "2019-01-31T23:59:59Z"));
    HttpClient::getInstance()->setOffline(true);
    for (int i = 0; i < 3; ++i) {
        Outcome got = fetch(server.url("/utc/now"));
        EXPECT_FALSE(got.succeeded);
        EXPECT_EQ(got.error, "offline");
    }
    EXPECT_EQ(server.hits("/utc/now"), 0);
    EXPECT_TRUE(logged.empty());
    HttpClient::getInstance()->setOffline(false);
    EXPECT_TRUE(fetch(server.url("/utc/now")).succeeded);
}

TEST_F(HttpClientTest, DroppingTheClientDropsItsRequestsUncalled) {
    testing_support::ReplyServer server;
    bool called = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/hang"));
    request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->sendImmediate(request);
    HttpClient::getInstance()->poll();
    HttpClient::destroyInstance();
    HttpClient::getInstance()->poll();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::network
