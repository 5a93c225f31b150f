// The server fixture: a catalogue folder with a picture, a secret beside it and links.
#include "tests/services/server/server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/test_certificates.h"

namespace fs = std::filesystem;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ServerFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "tindra-server-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "catalogue" / "sub");
    fs::create_directories(dir / "outside");
    catalogue = (dir / "catalogue").string();
    picture = fileBytes(TINDRA_CATALOGUE_PICTURE);
    std::ofstream(dir / "catalogue" / "a.png", std::ios::binary) << picture;
    std::ofstream(dir / "catalogue" / "sub" / "b.png", std::ios::binary) << picture;
    std::ofstream(dir / "catalogue" / "games.xml")
        << "<c><android><g title=\"A\" link=\"https://x.test/a\" image=\"{base}/pictures/a.png\"/>"
           "</android></c>";
    std::ofstream(dir / "outside" / "secret.png") << "secret";
    fs::create_symlink("../outside/secret.png", dir / "catalogue" / "out.png");
    fs::create_symlink("a.png", dir / "catalogue" / "in.png");
    fs::create_directory_symlink("../outside", dir / "catalogue" / "outdir");
}

void ServerFixture::TearDown() {
    server.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

services_server::ServicesOptions ServerFixture::testOptions(const std::string& folder) {
    using namespace std::chrono_literals;
    services_server::ServicesOptions options;
    options.catalogueFolder = folder;
    options.limits.requestHeadTime = 1s;
    options.limits.responseWriteTime = 2s;
    options.limits.keepAliveIdleTime = 1s;
    return options;
}

services_server::ServicesOptions ServerFixture::tlsOptions(const std::string& folder) {
    const testing_support::TestCertificates& certs = testing_support::testCertificates();
    EXPECT_FALSE(certs.caFile.empty()) << "openssl could not make the test certificates";
    services_server::ServicesOptions options = testOptions(folder);
    options.certFile = certs.serverCert;
    options.keyFile = certs.serverKey;
    return options;
}

std::unique_ptr<httplib::SSLClient> ServerFixture::trustingTlsClient() const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server->port());
    client->set_ca_cert_path(testing_support::testCertificates().caFile.c_str());
    client->enable_server_certificate_verification(true);
    return client;
}

void ServerFixture::startServer(services_server::ServicesOptions options) {
    std::string error;
    server = services_server::ServicesServer::start(options, error);
    ASSERT_TRUE(server) << error;
}

int ServerFixture::connectToServer() const {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string ServerFixture::exchange(const std::string& request, int waitMs) const {
    int fd = connectToServer();
    if (fd < 0) return "";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string response;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        response.append(buffer, size_t(n));
    }
    ::close(fd);
    return response;
}

int ServerFixture::statusOf(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
    return std::atoi(response.substr(9, 3).c_str());
}

std::string ServerFixture::bodyOf(const std::string& response) {
    size_t blank = response.find("\r\n\r\n");
    return blank == std::string::npos ? "" : response.substr(blank + 4);
}
