// The gift timer against time servers on 127.0.0.1: the server's word decides, a failed or
// unreadable reply changes nothing but "connectionLost", and the save file keeps the gift.
#include "services/gift_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "services/online_settings.h"
#include "storage/save_keys.h"
#include "tests/services/online_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_certificates.h"

namespace {

using testing_support::rawReply;

constexpr int64_t k20190131 = 1548979199;  // 2019-01-31T23:59:59Z

TEST(GiftTime, ReadsTheFieldsAtTheirFixedPlaces) {
    struct Case {
        const char* body;
        int64_t seconds;
    };
    const Case cases[] = {
        {"2019-01-31T23:59:59Z", k20190131},
        {"2019-01-31T23:59:59.123456+00:00 and more", k20190131},  // the rest is not read
        {"2019/01/31 23:59:59", k20190131},     // nor the characters between the fields
        {"2019-01-31T23:59:", k20190131 - 59},  // 17 characters: the seconds read as 0
        {"2019-01-31T23:59", 0},                // 16 cannot hold the fields
        {"", 0},
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-29T12:00:00Z", 1709208000},  // a leap day
        {"2019-13-01T00:00:00Z", 1577836800},  // month 13 is the next January
        {"2019-01-3xT23:59:59Z", k20190131 - 30 * 86400 + 2 * 86400},  // "3x" reads as 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiftManager::stringToTime(c.body), c.seconds) << c.body;
    EXPECT_LE(GiftManager::stringToTime("20a9-01-31T23:59:59Z"), 0);  // year 20
}

class GiftManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        GiftManager::resetInstance();
        timeServer.set("/utc/now", rawReply(200, "2019-01-31T23:59:59Z"));
        engine::settings::set(kTimeUrlSetting, timeServer.url("/utc/now"));
    }
    void TearDown() override {
        GiftManager::resetInstance();
        OnlineFixture::TearDown();
    }

    // The save file's last gift, as a fresh start of the game would read it.
    int64_t savedLastGift() {
        UserData::resetInstance();
        return UserData::getInstance()->get_long(save_key::lastGiftTime, 0);
    }
    void saveLastGift(int64_t seconds) {
        UserData::getInstance()->set_long(seconds, save_key::lastGiftTime);
        UserData::getInstance()->serialize();
    }
    void replyTime(int64_t seconds) {
        std::time_t t = std::time_t(seconds);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
        timeServer.set("/utc/now", rawReply(200, text));
    }
    // Sends the request and waits for its reply.
    void settle(engine::RefPtr<engine::network::HttpRequest> GiftManager::*request) {
        GiftManager* gift = GiftManager::getInstance();
        ASSERT_TRUE(testing_support::pollHttpUntil([&] { return !(gift->*request); }));
    }

    testing_support::ReplyServer timeServer;
};

TEST_F(GiftManagerTest, AFirstStartHasTheGiftDueAtOnce) {
    GiftManager* gift = GiftManager::getInstance();
    EXPECT_EQ(gift->lastGiftTime, 0);
    EXPECT_FALSE(gift->timeSynced);
    gift->requestCurrentTime();
    settle(&GiftManager::timeRequest);
    EXPECT_TRUE(gift->timeSynced);
    EXPECT_FLOAT_EQ(gift->timeToGift, float(28800 - k20190131));
    EXPECT_TRUE(events.empty());
}

TEST_F(GiftManagerTest, AGiftIsGrantedAt28800SecondsAndNotAt28799) {
    saveLastGift(k20190131);
    GiftManager* gift = GiftManager::getInstance();
    replyTime(k20190131 + 28799);
    gift->confirmGift();
    settle(&GiftManager::confirmRequest);
    EXPECT_FLOAT_EQ(gift->timeToGift, 1);
    EXPECT_TRUE(gift->timeSynced);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(savedLastGift(), k20190131);

    replyTime(k20190131 + 28800);
    gift->confirmGift();
    settle(&GiftManager::confirmRequest);
    EXPECT_EQ(events, std::vector<std::string>{"giftConfirmed"});
    EXPECT_EQ(gift->lastGiftTime, k20190131 + 28800);
    EXPECT_FLOAT_EQ(gift->timeToGift, 28800);
    EXPECT_EQ(savedLastGift(), k20190131 + 28800);  // on disk, for the next start
}

TEST_F(GiftManagerTest, OneRequestOfEachKindAtATime) {
    GiftManager* gift = GiftManager::getInstance();
    gift->confirmGift();
    gift->confirmGift();  // a second press while the first is under way
    gift->requestCurrentTime();
    gift->requestCurrentTime();
    settle(&GiftManager::confirmRequest);
    settle(&GiftManager::timeRequest);
    EXPECT_EQ(timeServer.hits("/utc/now"), 2);  // one confirmation and one time request
    EXPECT_EQ(events, std::vector<std::string>{"giftConfirmed"});
}

TEST_F(GiftManagerTest, ATamperedLastGiftDoesNotOverflow) {
    saveLastGift(std::numeric_limits<int64_t>::max());
    GiftManager* gift = GiftManager::getInstance();
    gift->confirmGift();
    settle(&GiftManager::confirmRequest);
    EXPECT_GT(gift->timeToGift, 1e18f);  // far in the future, no gift
    EXPECT_TRUE(events.empty());
}

struct BadTime {
    const char* name;
    std::string url;  // a path of the reply server, or a whole URL
    std::string reply;
};

TEST_F(GiftManagerTest, ABadReplyIsALostConnectionAndChangesNothingElse) {
    const auto& certs = testing_support::testCertificates();
    testing_support::LocalHttpServer untrusted(certs.untrustedCert, certs.untrustedKey);
    untrusted.routes().Get("/utc/now", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("2019-01-31T23:59:59Z", "text/plain");
    });
    untrusted.start();
    engine::settings::set(engine::settings::kCaFile, certs.caFile);
    const BadTime cases[] = {
        {"connection refused", "http://127.0.0.1:1/utc/now", ""},
        {"time-out", "/hang", ""},
        {"slow drip", "/drip", ""},
        {"empty body", "/empty", rawReply(200, "")},
        {"16 characters", "/short", rawReply(200, "2019-01-31T23:59")},
        {"a date with letters", "/letters", rawReply(200, "abcd-ef-ghTij:kl:mnZ")},
        {"status 500, good body", "/error", rawReply(500, "2019-01-31T23:59:59Z")},
        {"404 page", "/missing", rawReply(404, "2019-01-31T23:59:59Z")},
        {"untrusted certificate", untrusted.url("/utc/now"), ""},
        {"plain HTTP to another host", "http://example.com/utc/now", ""},
        {"redirect loop", "/loop", ""},
        {"body over the cap", "/huge-chunked", ""},
    };
    saveLastGift(k20190131);
    std::string before = savedBytes();
    GiftManager* gift = GiftManager::getInstance();
    useShortLimits();
    for (const BadTime& c : cases) {
        if (!c.reply.empty()) timeServer.set(c.url, c.reply);
        engine::settings::set(kTimeUrlSetting, c.url[0] == '/' ? timeServer.url(c.url) : c.url);
        gift->timeSynced = true;
        gift->timeToGift = 123;
        events.clear();
        gift->requestCurrentTime();
        settle(&GiftManager::timeRequest);
        gift->confirmGift();
        settle(&GiftManager::confirmRequest);
        EXPECT_EQ(events, (std::vector<std::string>{"connectionLost", "connectionLost"})) << c.name;
        EXPECT_FALSE(gift->timeSynced) << c.name;
        EXPECT_FLOAT_EQ(gift->timeToGift, 123) << c.name;
        EXPECT_EQ(gift->lastGiftTime, k20190131) << c.name;
        EXPECT_EQ(savedBytes(), before) << c.name;
    }
}

}  // namespace
