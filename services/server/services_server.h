// Our services server: the UTC time ("/utc/now"), the cross-promotion catalogue
// ("/games.xml", its picture URLs made absolute), the pictures ("/pictures/<name>") and,
// when given the folder of a built web page of the game, that page ("/" and its files), so
// that the page asks for the time and the catalogue on its own origin; over HTTPS when
// given a certificate and key, plain HTTP only on a loopback address. It
// answers GET and HEAD only and holds no state, so any number of copies can stand behind
// a load balancer. The desktop game runs one in-process on 127.0.0.1.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "services/server/server_limits.h"

namespace httplib {
class Server;
}

namespace services_server {

struct ServicesOptions {
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: a free port
    std::string catalogueFolder;    // games.xml and the pictures it names
    std::string pageFolder;         // a built web page (index.html, ...); empty: no page
    std::string certFile, keyFile;  // both given: HTTPS
    // Where clients reach this server, written into the catalogue's picture URLs; empty:
    // the address it listens on.
    std::string publicUrl;
    size_t workers = kDefaultWorkers;
    ServerLimits limits;
};

class ServicesServer {
public:
    // Listening and serving on a thread of its own; null, with the reason in `error`, when
    // the options are unsafe or the address, folder or certificate is unusable.
    static std::unique_ptr<ServicesServer> start(const ServicesOptions& options,
                                                 std::string& error);
    ~ServicesServer();  // stops serving and waits for the workers
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" or the public URL: the time is at baseUrl() + "/utc/now".
    const std::string& baseUrl() const { return baseUrl_; }

private:
    ServicesServer() = default;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string baseUrl_;
};

// localhost, 127.0.0.0/8 and ::1.
bool isLoopbackAddress(const std::string& host);

}  // namespace services_server
