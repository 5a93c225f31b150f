// The misbehaving server: plain sockets, one thread per connection.
#include "tests/support/scripted_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace testing_support {

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 256);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

ScriptedServer::~ScriptedServer() {
    stopping_ = true;
    acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : open_)
            ::shutdown(fd, SHUT_RDWR);  // wakes a script blocked in recv or send
    }
    for (std::thread& script : scripts_)
        script.join();
    ::close(listener_);
}

std::string ScriptedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ScriptedServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        std::lock_guard<std::mutex> lock(mutex_);
        open_.push_back(fd);
        scripts_.emplace_back([this, fd] {
            script_(fd, stopping_);
            ::shutdown(fd, SHUT_RDWR);
            std::lock_guard<std::mutex> lock(mutex_);
            std::erase(open_, fd);
            ::close(fd);
        });
    }
}

std::string ScriptedServer::readRequestHead(int fd) {
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1)
        head += c;
    return head;
}

bool ScriptedServer::sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

bool ScriptedServer::pause(int milliseconds, const std::atomic<bool>& stopping) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping;
}

std::string rawReply(int status, const std::string& body, const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" +
           body;
}

bool misbehave(const std::string& path, int fd, const std::atomic<bool>& stopping) {
    auto send = [fd](const std::string& bytes) { return ScriptedServer::sendAll(fd, bytes); };
    if (path == "/hang") {
        while (ScriptedServer::pause(20, stopping)) {
        }
    } else if (path == "/drip") {
        send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        while (send("x") && ScriptedServer::pause(100, stopping)) {
        }
    } else if (path == "/not-http") {
        send("hello, this is not HTTP at all\r\n\r\n");
    } else if (path == "/huge-declared") {
        send("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
        std::string block(1 << 16, 'x');
        while (send(block) && !stopping) {
        }
    } else if (path == "/huge-chunked") {
        send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        std::string chunk = "10000\r\n" + std::string(1 << 16, 'x') + "\r\n";
        while (send(chunk) && !stopping) {
        }
    } else if (path == "/loop") {
        send(rawReply(302, "", "Location: /loop\r\n"));
    } else if (path == "/to-plain-elsewhere") {
        send(rawReply(302, "", "Location: http://example.com/utc/now\r\n"));
    } else if (path == "/to-file") {
        send(rawReply(302, "", "Location: file:///etc/passwd\r\n"));
    } else {
        return false;
    }
    return true;
}

ReplyServer::ReplyServer()
    : server_([this](int fd, const std::atomic<bool>& stopping) { answer(fd, stopping); }) {}

void ReplyServer::set(const std::string& path, const std::string& reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(replies_, [&](const auto& entry) { return entry.first == path; });
    replies_.emplace_back(path, reply);
}

int ReplyServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::count(asked_.begin(), asked_.end(), path));
}

void ReplyServer::answer(int fd, const std::atomic<bool>& stopping) {
    std::string head = ScriptedServer::readRequestHead(fd);
    size_t start = head.find(' ') + 1, end = head.find(' ', start);
    std::string path = start > 0 && end != std::string::npos ? head.substr(start, end - start) : "";
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(path);
        for (const auto& [known, answer] : replies_)
            if (known == path) reply = answer;
    }
    if (reply.empty() && misbehave(path, fd, stopping)) return;
    ScriptedServer::sendAll(fd, reply.empty() ? rawReply(404, "") : reply);
}

}  // namespace testing_support
