// Clients that misbehave: a huge request line, a drip of one byte a second, idle hogs, a
// flood, a stalled TLS handshake, two hundred at once. Every good request is still
// answered, and the bad clients are dropped within the server's limits.
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/services/server/server_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class ServerAbuseTest : public ServerFixture {
protected:
    // Good requests, one after another on fresh connections; how many got a 200.
    int goodRequests(int count) {
        int answered = 0;
        for (int i = 0; i < count; ++i)
            answered += statusOf(exchange("GET /utc/now HTTP/1.1\r\nHost: t\r\n"
                                          "Connection: close\r\n\r\n")) == 200;
        return answered;
    }
};

// True once the server has closed the socket (waits at most `waitMs`).
bool closedByServer(int fd, int waitMs) {
    auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    char buffer[256];
    while (Clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

TEST_F(ServerAbuseTest, ARequestLineOfAMegabyteIsCutOff) {
    startServer(testOptions(catalogue));
    std::string line = "GET /" + std::string(1 << 20, 'a') + " HTTP/1.1\r\nHost: t\r\n\r\n";
    std::vector<std::thread> floods;
    std::atomic<int> cutOff{0};
    for (int i = 0; i < 3; ++i)
        floods.emplace_back([&] {
            // A 414, or a reset when the server closes with the rest of the line unread.
            int status = statusOf(exchange(line));
            cutOff += status == 414 || status == 0;
        });
    EXPECT_EQ(goodRequests(10), 10);
    for (std::thread& flood : floods)
        flood.join();
    EXPECT_EQ(cutOff, 3);

    // The server stops reading at its cap: an endless line is refused long before its end
    // (what the sockets buffer on the way is all that gets through).
    int fd = connectToServer();
    std::string block(1 << 16, 'a');
    ::send(fd, "GET /", 5, MSG_NOSIGNAL);
    size_t sent = 0;
    while (sent < (64u << 20)) {
        ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    EXPECT_LT(sent, 32u << 20);
    ::close(fd);
}

TEST_F(ServerAbuseTest, AClientThatSendsOneByteASecondIsDroppedWhileOthersAreServed) {
    auto options = testOptions(catalogue);
    options.workers = 2;  // the drip may hold one of them, for its request-head time at most
    startServer(options);
    int drip = connectToServer();
    ASSERT_GE(drip, 0);
    std::atomic<bool> dropped{false};
    std::thread dripping([&] {
        const std::string request = "GET /utc/now HTTP/1.1\r\nHost: t\r\n\r\n";
        for (char c : request) {
            if (::send(drip, &c, 1, MSG_NOSIGNAL) != 1 || closedByServer(drip, 1000)) {
                dropped = true;
                return;
            }
        }
    });
    EXPECT_EQ(goodRequests(20), 20);
    dripping.join();
    EXPECT_TRUE(dropped) << "the drip outlived its request-head time";
    ::close(drip);
}

TEST_F(ServerAbuseTest, IdleConnectionsGiveTheirWorkersUpToWaitingClients) {
    auto options = testOptions(catalogue);
    options.workers = 4;
    options.limits.keepAliveIdleTime = std::chrono::seconds(30);  // idle alone is no reason
    startServer(options);
    std::vector<int> hogs;
    for (int i = 0; i < 50; ++i)
        hogs.push_back(connectToServer());  // connect, then say nothing
    auto start = Clock::now();
    EXPECT_EQ(goodRequests(20), 20);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20)) << "the hogs kept the workers";
    for (int fd : hogs)
        ::close(fd);
}

TEST_F(ServerAbuseTest, AFloodOnOneConnectionDoesNotStarveOthers) {
    auto options = testOptions(catalogue);
    options.workers = 2;
    startServer(options);
    int flood = connectToServer();
    std::atomic<bool> stop{false};
    std::thread flooding([&] {
        std::string burst;
        for (int i = 0; i < 100; ++i)
            burst += "GET /utc/now HTTP/1.1\r\nHost: t\r\n\r\n";
        // Pipelined requests, never reading an answer: its writes stall, and it goes.
        while (!stop && ::send(flood, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    EXPECT_EQ(goodRequests(20), 20);
    EXPECT_TRUE(closedByServer(flood, 10000));
    stop = true;
    ::shutdown(flood, SHUT_RDWR);
    flooding.join();
    ::close(flood);
}

TEST_F(ServerAbuseTest, TwoHundredConcurrentKeepAliveClientsAreAllAnswered) {
    startServer(testOptions(catalogue));
    constexpr int kClients = 200, kRequests = 5;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", server->port());
            client.set_keep_alive(true);
            client.set_read_timeout(30);
            for (int r = 0; r < kRequests; ++r) {
                auto reply = client.Get(r % 2 ? "/utc/now" : "/pictures/a.png");
                answered += reply && reply->status == 200;
            }
        });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered, kClients * kRequests);
}

TEST_F(ServerAbuseTest, AStalledTlsHandshakeIsDroppedWhileOthersAreServed) {
    auto options = tlsOptions(catalogue);
    options.workers = 2;
    startServer(options);
    int stalled = connectToServer();
    ::send(stalled, "\x16\x03\x01", 3, MSG_NOSIGNAL);  // the start of a ClientHello, then nothing
    auto client = trustingTlsClient();
    for (int i = 0; i < 5; ++i) {
        auto reply = client->Get("/utc/now");
        EXPECT_TRUE(reply && reply->status == 200);
    }
    EXPECT_TRUE(closedByServer(stalled, 5000));
    ::close(stalled);
}

}  // namespace
