// PageServer: serves the built page's folder on 127.0.0.1 at a free port, in this process.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_web {

class PageServer {
public:
    explicit PageServer(const std::string& folder);
    ~PageServer();

    // http://127.0.0.1:PORT/
    std::string url() const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace testing_web
