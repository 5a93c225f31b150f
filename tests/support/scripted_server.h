// A TCP server on 127.0.0.1 that misbehaves on purpose: every connection runs a script on
// its own thread (accept and never answer, drip one byte at a time, cut a body short...).
// The destructor stops accepting, wakes every script and joins them.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ScriptedServer {
public:
    // `stopping` turns true when the server goes; a script that waits must watch it.
    using Script = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    int connections() const { return connections_; }

    // Helpers for scripts.
    static std::string readRequestHead(int fd);  // up to the blank line, or what came
    static bool sendAll(int fd, const std::string& bytes);
    // Sleeps in small steps; false when the server stops first.
    static bool pause(int milliseconds, const std::atomic<bool>& stopping);

private:
    void acceptLoop();

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> scripts_;
};

// A reply with a status line, Content-Length and the body.
std::string rawReply(int status, const std::string& body, const std::string& extraHeaders = "");

// The misbehaviour named by a request path, played on the connection; false for a path that
// names none. "/hang" accepts and never answers, "/drip" sends a byte every 100 ms,
// "/huge-declared" and "/huge-chunked" send 100 MB or more, "/loop" redirects to itself,
// "/to-plain-elsewhere" redirects to plain HTTP on another host, "/to-file" to a file URL,
// "/not-http" answers without a status line.
bool misbehave(const std::string& path, int fd, const std::atomic<bool>& stopping);

// Answers each request with the raw reply set for its path; a path without one gets the
// misbehaviour of that name, or a 404. Counts the requests per path.
class ReplyServer {
public:
    ReplyServer();
    void set(const std::string& path, const std::string& reply);
    int hits(const std::string& path) const;
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    void answer(int fd, const std::atomic<bool>& stopping);

    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> replies_;
    std::vector<std::string> asked_;
    ScriptedServer server_;
};

}  // namespace testing_support
