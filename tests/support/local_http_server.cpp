// The test server: cpp-httplib on a thread.
#include "tests/support/local_http_server.h"

#include <chrono>

namespace testing_support {

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const std::string& cert, const std::string& key)
    : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())), tls_(true) {}

LocalHttpServer::~LocalHttpServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::start() {
    server_->set_tcp_nodelay(true);  // else every reply waits for the delayed ACK
    // One request per connection: stopping then never waits for a client's idle connection.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Bound already: a client that connects before the loop runs waits in the backlog.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing before the loop runs: wait for it, or stopping could miss it.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::url(const std::string& path, const std::string& host) const {
    return std::string(tls_ ? "https://" : "http://") + host + ":" + std::to_string(port_) + path;
}

}  // namespace testing_support
