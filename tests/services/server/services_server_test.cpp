// What our services server serves, and what it refuses to serve or to start with.
#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/services/server/server_fixture.h"
#include "tests/support/test_certificates.h"

namespace {

namespace fs = std::filesystem;

std::string get(const std::string& target, const std::string& method = "GET") {
    return method + " " + target + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";
}

// Seconds since 1970 of a reply in the layout 2019-01-31T23:59:59Z.
time_t parseUtc(const std::string& text) {
    std::tm utc{};
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc)) return 0;
    return timegm(&utc);
}

class ServicesServerTest : public ServerFixture {};

TEST_F(ServicesServerTest, ServesTheTimeTheCatalogueAndItsPictures) {
    startServer(testOptions(catalogue));
    std::string base = "http://127.0.0.1:" + std::to_string(server->port());
    EXPECT_EQ(server->baseUrl(), base);

    std::string time = exchange(get("/utc/now"));
    EXPECT_EQ(statusOf(time), 200);
    EXPECT_LE(std::abs(parseUtc(bodyOf(time)) - std::time(nullptr)), 5) << bodyOf(time);

    std::string games = bodyOf(exchange(get("/games.xml")));
    EXPECT_NE(games.find("image=\"" + base + "/pictures/a.png\""), std::string::npos) << games;
    EXPECT_EQ(games.find("{base}"), std::string::npos);

    std::string picture = exchange(get("/pictures/a.png"));
    EXPECT_EQ(statusOf(picture), 200);
    EXPECT_NE(picture.find("Content-Type: image/png"), std::string::npos);
    EXPECT_EQ(bodyOf(picture), this->picture);

    std::string head = exchange(get("/utc/now", "HEAD"));
    EXPECT_EQ(statusOf(head), 200);
    EXPECT_EQ(bodyOf(head), "");
}

TEST_F(ServicesServerTest, APublicUrlGoesIntoTheCatalogue) {
    auto options = testOptions(catalogue);
    options.publicUrl = "https://services.tindra.test/";
    startServer(options);
    std::string games = bodyOf(exchange(get("/games.xml")));
    EXPECT_NE(games.find("image=\"https://services.tindra.test/pictures/a.png\""),
              std::string::npos)
        << games;
}

TEST_F(ServicesServerTest, AnswersOnlyGetAndHeadWithoutABody) {
    startServer(testOptions(catalogue));
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE"}) {
        std::string reply = exchange(
            std::string(method) + " /utc/now HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc");
        EXPECT_EQ(statusOf(reply), 405) << method;
        EXPECT_NE(reply.find("Allow: GET, HEAD"), std::string::npos) << method;
    }
    std::string withBody =
        exchange("GET /utc/now HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(statusOf(withBody), 400);
    // The refused request's body is never read as a second request: the reply is the only one.
    EXPECT_EQ(withBody.find("HTTP/1.1", 1), std::string::npos) << withBody;
}

TEST_F(ServicesServerTest, ServesNothingOutsideThePicturesFolder) {
    startServer(testOptions(catalogue));
    struct Case {
        const char* target;
        int status;
    };
    const Case cases[] = {
        {"/pictures/a.png", 200},
        {"/pictures/sub/b.png", 200},
        {"/pictures/in.png", 200},             // a link that stays inside
        {"/pictures/out.png", 404},            // a link that leads out
        {"/pictures/outdir/secret.png", 404},  // a linked folder outside
        {"/pictures/../outside/secret.png", 404},
        {"/pictures/%2e%2e/outside/secret.png", 404},  // encoded dots
        {"/pictures/%2E%2E/outside/secret.png", 404},
        {"/pictures/..%2foutside%2fsecret.png", 404},  // an encoded slash
        {"/pictures/a%2f..%2f..%2foutside/secret.png", 404},
        {"/pictures/sub/../a.png", 404},  // ".." is refused even where it would stay inside
        {"/pictures/./a.png", 404},
        {"/pictures//a.png", 404},
        {"/pictures/a.png%00.png", 404},
        {"/pictures/games.xml", 404},  // only pictures under /pictures/
        {"/pictures/", 404},
        {"/../../etc/passwd", 404},
        {"/pictures/..\\..\\outside\\secret.png", 404},
    };
    for (const Case& c : cases) {
        std::string reply = exchange(get(c.target));
        EXPECT_EQ(statusOf(reply), c.status) << c.target;
        EXPECT_EQ(reply.find("secret"), std::string::npos) << c.target;
    }
}

TEST_F(ServicesServerTest, ServesAWebPageFromItsFolderBesideTheServices) {
    fs::create_directories(dir / "page");
    std::ofstream(dir / "page" / "index.html") << "<!doctype html><title>page</title>";
    std::ofstream(dir / "page" / "tindra.wasm") << "wasm";
    std::ofstream(dir / "page" / "notes.md") << "not a page file";
    fs::create_symlink("../outside/secret.png", dir / "page" / "out.png");
    auto options = testOptions(catalogue);
    options.pageFolder = (dir / "page").string();
    startServer(options);
    struct Case {
        const char* target;
        int status;
        const char* type;  // the Content-Type when served
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/index.html", 200, "text/html; charset=utf-8"},
        {"/tindra.wasm", 200, "application/wasm"},
        {"/utc/now", 200, "text/plain"},  // the services keep their routes
        {"/pictures/a.png", 200, "image/png"},
        {"/notes.md", 404, nullptr},  // not a kind of file a page holds
        {"/missing.js", 404, nullptr},
        {"/out.png", 404, nullptr},  // a link out of the folder
        {"/../outside/secret.png", 404, nullptr},
        {"/%2e%2e/outside/secret.png", 404, nullptr},
    };
    for (const Case& c : cases) {
        std::string reply = exchange(get(c.target));
        EXPECT_EQ(statusOf(reply), c.status) << c.target;
        if (c.type) {
            EXPECT_NE(reply.find(std::string("Content-Type: ") + c.type), std::string::npos)
                << c.target;
        }
        EXPECT_EQ(reply.find("secret"), std::string::npos) << c.target;
    }
    EXPECT_EQ(bodyOf(exchange(get("/"))), "<!doctype html><title>page</title>");
}

TEST_F(ServicesServerTest, ServesNoPageWithoutItsFolder) {
    startServer(testOptions(catalogue));
    EXPECT_EQ(statusOf(exchange(get("/"))), 404);
}

TEST_F(ServicesServerTest, StopsWithoutWaitingForIdleClients) {
    auto options = testOptions(catalogue);
    options.limits.keepAliveIdleTime = std::chrono::seconds(60);
    startServer(options);
    int idle = connectToServer();  // one answered request, then the connection stays open
    std::string request = "GET /utc/now HTTP/1.1\r\nHost: t\r\n\r\n";
    ::send(idle, request.data(), request.size(), MSG_NOSIGNAL);
    char reply[512];
    ASSERT_GT(::recv(idle, reply, sizeof reply, 0), 0);
    auto start = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "stopping waited for the idle client";
    ::close(idle);
}

TEST_F(ServicesServerTest, ServesHttpsWithItsCertificate) {
    startServer(tlsOptions(catalogue));
    EXPECT_EQ(server->baseUrl(), "https://127.0.0.1:" + std::to_string(server->port()));
    auto client = trustingTlsClient();
    for (int i = 0; i < 3; ++i) {  // several requests on one TLS connection
        auto reply = client->Get("/utc/now");
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, 200);
        EXPECT_GT(parseUtc(reply->body), 0);
    }
    EXPECT_EQ(statusOf(exchange(get("/utc/now"))), 0) << "plain HTTP to a TLS port";
}

TEST_F(ServicesServerTest, RefusesUnsafeOrUnusableOptions) {
    const auto& certs = testing_support::testCertificates();
    struct Case {
        const char* name;
        services_server::ServicesOptions options;
        const char* errorHas;
    };
    auto with = [this](auto change) {
        services_server::ServicesOptions options = testOptions(catalogue);
        change(options);
        return options;
    };
    const Case cases[] = {
        {"plain HTTP on every address", with([](auto& o) { o.host = "0.0.0.0"; }), "loopback"},
        {"plain HTTP on another address", with([](auto& o) { o.host = "192.0.2.1"; }), "loopback"},
        {"a certificate without its key", with([&](auto& o) { o.certFile = certs.serverCert; }),
         "both"},
        {"a key that is not the certificate's", with([&](auto& o) {
             o.certFile = certs.serverCert;
             o.keyFile = certs.untrustedKey;
         }),
         "certificate"},
        {"every address without a public URL", with([&](auto& o) {
             o.host = "0.0.0.0";
             o.certFile = certs.serverCert;
             o.keyFile = certs.serverKey;
         }),
         "public URL"},
        {"a public URL with a quote", with([](auto& o) { o.publicUrl = "https://x\"y"; }),
         "public URL"},
        {"no catalogue folder", with([this](auto& o) { o.catalogueFolder = catalogue + "/none"; }),
         "catalogue folder"},
        {"no page folder", with([this](auto& o) { o.pageFolder = catalogue + "/none"; }),
         "page folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(services_server::ServicesServer::start(c.options, error)) << c.name;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.name << ": " << error;
    }
    startServer(testOptions(catalogue));
    auto taken = testOptions(catalogue);
    taken.port = server->port();
    std::string error;
    EXPECT_FALSE(services_server::ServicesServer::start(taken, error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

}  // namespace
