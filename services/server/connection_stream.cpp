// One connection's bytes: non-blocking reads and writes, every wait bounded by a deadline.
#include "services/server/connection_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace services_server {

namespace {

// How long one wait inside an idle connection lasts before it looks at the server again.
constexpr auto kIdleStep = 100ms;

int millisecondsUntil(ConnectionStream::Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - ConnectionStream::Clock::now());
    return int(std::max<long>(0, left.count()));
}

// The address `lookup` (getpeername or getsockname) gives for the socket, as text and port.
void describe(int fd, int (*lookup)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (lookup(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// What a TLS call that could not finish now waits for; 0 when it failed for good.
short tlsWaitEvents(SSL* ssl, int result) {
    switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ:
            return POLLIN;
        case SSL_ERROR_WANT_WRITE:
            return POLLOUT;
        default:
            return 0;
    }
}

}  // namespace

ConnectionStream::ConnectionStream(int fd, SSL_CTX* tls, const ServerLimits& limits)
    : fd_(fd), limits_(limits) {
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (tls) {
        ssl_ = SSL_new(tls);
        if (ssl_) SSL_set_fd(ssl_, fd_);
    }
    beginRequest();
}

ConnectionStream::~ConnectionStream() {
    if (ssl_) {
        SSL_shutdown(ssl_);  // one try: a client that does not answer is not waited for
        SSL_free(ssl_);
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

bool ConnectionStream::handshake() {
    if (!ssl_) return true;
    for (;;) {
        int result = SSL_accept(ssl_);
        if (result == 1) return true;
        short events = tlsWaitEvents(ssl_, result);
        if (!events || !waitFor(events, readDeadline_)) return false;
    }
}

bool ConnectionStream::waitForRequest(const std::function<bool()>& running,
                                      const std::function<bool()>& yield) {
    Clock::time_point start = Clock::now(), idleEnd = start + limits_.keepAliveIdleTime;
    while (!buffered()) {
        if (!running() || Clock::now() >= idleEnd) return false;
        if (Clock::now() - start >= limits_.yieldIdleAfter && yield()) return false;
        if (waitFor(POLLIN, std::min(Clock::now() + kIdleStep, idleEnd))) return true;
    }
    return true;
}

void ConnectionStream::beginRequest() {
    budget_ = limits_.maxRequestHeadBytes;
    readDeadline_ = Clock::now() + limits_.requestHeadTime;
    writeDeadline_ = Clock::now() + limits_.responseWriteTime;
}

bool ConnectionStream::buffered() const {
    return begin_ < end_ || (ssl_ && SSL_pending(ssl_) > 0);
}

bool ConnectionStream::waitFor(short events, Clock::time_point deadline) const {
    pollfd waiting{fd_, events, 0};
    int result;
    do {
        result = ::poll(&waiting, 1, millisecondsUntil(deadline));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

ssize_t ConnectionStream::receiveOnce(short& wait) {
    wait = 0;
    if (ssl_) {
        int result = SSL_read(ssl_, buffer_, sizeof buffer_);
        if (result > 0) return result;
        if (SSL_get_error(ssl_, result) == SSL_ERROR_ZERO_RETURN) return 0;
        wait = tlsWaitEvents(ssl_, result);
        return -1;
    }
    ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) wait = POLLIN;
    return n;
}

ssize_t ConnectionStream::sendOnce(const char* ptr, size_t size, short& wait) {
    wait = 0;
    if (ssl_) {
        int result = SSL_write(ssl_, ptr, int(std::min<size_t>(size, 1 << 30)));
        if (result <= 0) wait = tlsWaitEvents(ssl_, result);
        return result;
    }
    ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) wait = POLLOUT;
    return n;
}

ssize_t ConnectionStream::fill() {
    for (short wait;;) {
        ssize_t n = receiveOnce(wait);
        if (!wait) {
            begin_ = 0;
            end_ = n > 0 ? size_t(n) : 0;
            return n;
        }
        if (!waitFor(wait, readDeadline_)) {
            exhausted_ = true;  // out of time: the connection goes
            return -1;
        }
    }
}

bool ConnectionStream::is_readable() const {
    return buffered() || waitFor(POLLIN, readDeadline_);
}

bool ConnectionStream::is_writable() const {
    return waitFor(POLLOUT, writeDeadline_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (budget_ == 0) {
        exhausted_ = true;
        return 0;  // the library sees the end of the request and answers what it has
    }
    if (begin_ == end_) {
        ssize_t n = fill();
        if (n <= 0) return n;
    }
    size_t n = std::min({size, end_ - begin_, budget_});
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    budget_ -= n;
    return ssize_t(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    for (short wait;;) {
        ssize_t n = sendOnce(ptr, size, wait);
        if (!wait) return n;
        if (!waitFor(wait, writeDeadline_)) {
            exhausted_ = true;
            return -1;
        }
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    describe(fd_, ::getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    describe(fd_, ::getsockname, ip, port);
}

}  // namespace services_server
