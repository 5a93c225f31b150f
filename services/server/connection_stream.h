// The byte stream of one client connection, plain or TLS, under the server's limits. The
// socket is non-blocking: every wait is a poll with a deadline, so a client that drips
// bytes, stalls a TLS handshake or stops reading is dropped when its time is up. The HTTP
// library reads requests from it and writes responses to it.
#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <functional>
#include <string>

#include "services/server/server_limits.h"

namespace services_server {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket (and the TLS context, when given) and makes the socket non-blocking.
    ConnectionStream(int fd, SSL_CTX* tls, const ServerLimits& limits);
    ~ConnectionStream() override;  // closes the TLS session and the socket
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The TLS handshake within the request-head time; true at once for plain connections.
    bool handshake();
    // Waits for the first byte of the next request. False when the connection idled out,
    // closed, the server stops (`running` false) or others wait for a worker (`yield` true).
    bool waitForRequest(const std::function<bool()>& running, const std::function<bool()>& yield);
    // A fresh byte budget and fresh deadlines for the request now starting.
    void beginRequest();
    // The request used up its bytes or its time: the connection closes after the answer.
    bool exhausted() const { return exhausted_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

private:
    // Waits until the socket is ready for `events` or the deadline passes.
    bool waitFor(short events, Clock::time_point deadline) const;
    // One attempt each: bytes, 0 at the end, -1 on failure; `wait` gets the poll events to
    // wait for when the attempt could not finish now.
    ssize_t receiveOnce(short& wait);
    ssize_t sendOnce(const char* ptr, size_t size, short& wait);
    // One receive into the buffer, waiting up to the read deadline: bytes, 0 at the end, -1
    // on failure or time-out.
    ssize_t fill();
    bool buffered() const;

    int fd_;
    const ServerLimits& limits_;
    SSL* ssl_ = nullptr;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
    size_t budget_ = 0;  // bytes this request may still read
    Clock::time_point readDeadline_, writeDeadline_;
    bool exhausted_ = false;
};

}  // namespace services_server
