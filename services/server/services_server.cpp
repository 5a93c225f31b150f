// Starting and stopping our services server.
#include "services/server/services_server.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <chrono>

#include "services/server/guarded_server.h"
#include "services/server/service_routes.h"

namespace services_server {

namespace {

const std::map<std::string, std::string> kPictureTypes = {
    {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}};

bool isWildcard(const std::string& host) {
    return host == "0.0.0.0" || host == "::" || host.empty();
}

std::string hostInUrl(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Why the options cannot be served, or empty.
std::string refuseOptions(const ServicesOptions& options) {
    bool tls = !options.certFile.empty() || !options.keyFile.empty();
    if (tls && (options.certFile.empty() || options.keyFile.empty()))
        return "HTTPS needs both a certificate and its key";
    if (!tls && !isLoopbackAddress(options.host))
        return "plain HTTP is served only on a loopback address; give a certificate and key";
    if (options.publicUrl.empty() && isWildcard(options.host))
        return "listening on every address needs the public URL clients reach the server at";
    if (options.publicUrl.find_first_of("\"'<>& ") != std::string::npos)
        return "the public URL holds characters a catalogue cannot carry";
    if (options.workers == 0) return "no workers to serve with";
    return "";
}

// A guarded server of the given kind, bound and listening; `error` says why not.
template <class Base, class... Args>
std::unique_ptr<httplib::Server> bindServer(const ServicesOptions& options, int& port,
                                            std::string& error, Args&&... args) {
    auto server = std::make_unique<GuardedServer<Base>>(options.workers, options.limits, args...);
    if (!server->is_valid()) {
        error = "cannot use the certificate \"" + options.certFile + "\" with its key";
        return nullptr;
    }
    server->set_tcp_nodelay(true);  // else every reply waits for a delayed ACK
    // The library also sets SO_REUSEPORT, which would let a second server share a port in
    // use instead of failing to start.
    server->set_socket_options([](socket_t fd) {
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    port = options.port;
    bool bound = port == 0 ? (port = server->bind_to_any_port(options.host)) > 0
                           : server->bind_to_port(options.host, port);
    if (!bound) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        return nullptr;
    }
    server->widenBacklog(kListenBacklog);
    return server;
}

}  // namespace

bool isLoopbackAddress(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

std::unique_ptr<ServicesServer> ServicesServer::start(const ServicesOptions& options,
                                                      std::string& error) {
    error = refuseOptions(options);
    if (!error.empty()) return nullptr;
    auto site = std::make_shared<ServiceSite>(
        ServiceSite{StaticFolder(options.catalogueFolder, kPictureTypes), "", "",
                    StaticFolder(options.pageFolder, pageFileTypes())});
    if (!site->pictures.exists()) {
        error = "no catalogue folder at \"" + options.catalogueFolder + "\"";
        return nullptr;
    }
    if (!options.pageFolder.empty() && !site->page.exists()) {
        error = "no page folder at \"" + options.pageFolder + "\"";
        return nullptr;
    }
    site->catalogueFile = site->pictures.root() + "games.xml";
    std::unique_ptr<ServicesServer> self(new ServicesServer());
    int port = 0;
    self->server_ = options.certFile.empty() ? bindServer<httplib::Server>(options, port, error)
                                             : bindServer<httplib::SSLServer>(
                                                   options, port, error, options.certFile.c_str(),
                                                   options.keyFile.c_str());
    if (!self->server_) return nullptr;
    self->port_ = port;
    self->baseUrl_ = !options.publicUrl.empty()
                         ? options.publicUrl
                         : std::string(options.certFile.empty() ? "http://" : "https://") +
                               hostInUrl(options.host) + ":" + std::to_string(port);
    while (!self->baseUrl_.empty() && self->baseUrl_.back() == '/')
        self->baseUrl_.pop_back();
    site->baseUrl = self->baseUrl_;
    addServiceRoutes(*self->server_, site);
    httplib::Server* server = self->server_.get();
    self->thread_ = std::thread([server] { server->listen_after_bind(); });
    // The library's stop() does nothing before its loop runs, which would leave the loop
    // running for ever; so the server is handed out only once it runs.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return self;
}

ServicesServer::~ServicesServer() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace services_server
