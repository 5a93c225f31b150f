// PageServer: cpp-httplib's static file mount.
#include "tests/web/page_server.h"

#include <httplib.h>

#include <stdexcept>

namespace testing_web {

PageServer::PageServer(const std::string& folder) : server_(std::make_unique<httplib::Server>()) {
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(1000);
    server_->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    if (!server_->set_mount_point("/", folder)) throw std::runtime_error("no page in " + folder);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("the page server cannot listen on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

PageServer::~PageServer() {
    server_->stop();
    thread_.join();
}

std::string PageServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace testing_web
