// PageServer: our services server (tindra-services) serving a built page beside the time
// and the catalogue, on 127.0.0.1 at a free port, as a child process for the life of the
// object.
#pragma once

#include <sys/types.h>

#include <string>

namespace testing_web {

class PageServer {
public:
    PageServer(const std::string& servicesProgram, const std::string& pageFolder,
               const std::string& catalogueFolder);
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // http://127.0.0.1:PORT/
    std::string url() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A port nobody listens on right now on 127.0.0.1.
int freeLoopbackPort();

}  // namespace testing_web
