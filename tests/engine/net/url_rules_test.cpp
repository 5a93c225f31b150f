// Which URLs the client fetches: HTTPS anywhere, plain HTTP only to loopback, nothing that
// two URL parsers could read differently.
#include <gtest/gtest.h>

#include "engine/net/url_rules.h"

namespace engine::network {
namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

TEST(UrlRules, PlainHttpOnlyToLoopbackAndNothingAmbiguous) {
    const UrlCase cases[] = {
        {"https://tindra.example.com/utc/now", true},
        {"HTTPS://Example.com:8443/games.xml?x=1", true},
        {"http://127.0.0.1:8080/utc/now", true},
        {"http://127.10.20.30/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:99", true},
        {"http://[::1]:8080/x", true},
        {"http://example.com/utc/now", false},      // plain HTTP to another host
        {"http://127.0.0.1.example.com/", false},   // looks like loopback, is not
        {"http://127.0.0.1@example.com/", false},   // user info hides the real host
        {"http://example.com#@127.0.0.1/", false},  // the host ends at '#'
        {"http://0x7f000001/", false},              // spellings resolvers read differently
        {"http://127.1/", false},
        {"http://127.0.0.256/", false},
        {"http://[::ffff:127.0.0.1]/", false},
        {"http://127.0.0.1 /", false},
        {"http://127.0.0.1\\@example.com/", false},
        {"http://127.0.0.1:80x/", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"javascript:alert(1)", false},
        {"//example.com/x", false},
        {"", false},
        {"https://", false},
    };
    for (const UrlCase& c : cases)
        EXPECT_EQ(!refuseUrl(c.url).has_value(), c.allowed) << c.url;
}

TEST(UrlRules, PartsAreLowerCasedAndBracketsDropped) {
    auto parts = parseUrl("HTTP://[::1]:80/Path");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "http");
    EXPECT_EQ(parts->host, "::1");
    EXPECT_EQ(parseUrl("https://Tindra.Example.COM/A")->host, "tindra.example.com");
}

}  // namespace
}  // namespace engine::network
