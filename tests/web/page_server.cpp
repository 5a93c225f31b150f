// PageServer: tindra-services started with the page folder, ready once it says it serves.
#include "tests/web/page_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_web {

namespace {
constexpr int kStartMs = 15000;

// The child's first line on stdout, or empty after `ms`.
std::string firstLine(int fd, int ms) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, ms) <= 0 || read(fd, &c, 1) != 1) return "";
        line.push_back(c);
    }
    return line;
}
}  // namespace

int freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    close(fd);
    return ntohs(address.sin_port);
}

PageServer::PageServer(const std::string& servicesProgram, const std::string& pageFolder,
                       const std::string& catalogueFolder)
    : port_(freeLoopbackPort()) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe for tindra-services");
    std::string listen = "127.0.0.1:" + std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(servicesProgram.c_str(), servicesProgram.c_str(), "--listen", listen.c_str(),
              "--page", pageFolder.c_str(), "--catalogue", catalogueFolder.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string said = pid_ > 0 ? firstLine(out[0], kStartMs) : "";
    close(out[0]);
    if (said.find("serving") == std::string::npos) {
        this->~PageServer();
        throw std::runtime_error("tindra-services did not start on " + listen + ": " + said);
    }
}

PageServer::~PageServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string PageServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace testing_web
