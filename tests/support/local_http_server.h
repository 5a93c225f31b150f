// A well-behaved HTTP or HTTPS test server on 127.0.0.1 (cpp-httplib) with the routes a
// test gives it, listening on a free port on its own thread until destroyed.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer();                                                 // HTTP
    LocalHttpServer(const std::string& cert, const std::string& key);  // HTTPS
    ~LocalHttpServer();

    httplib::Server& routes() { return *server_; }
    // Binds a free port and starts serving; call after the routes are set.
    void start();
    int port() const { return port_; }
    std::string url(const std::string& path = "/", const std::string& host = "127.0.0.1") const;

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
