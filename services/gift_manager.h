// GiftManager: the gift of coins every 8 hours, timed by a time server's clock, never the
// phone's. It keeps the seconds left until the next gift, confirms a gift against the server
// when the player asks for it, stores the moment of the last gift in the save file and tells
// the scene through "giftConfirmed" and "connectionLost".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/masked.h"
#include "engine/core/ref.h"
#include "engine/net/http_request.h"

namespace engine::network {
class HttpResponse;
}

class GiftManager {
public:
    static constexpr int64_t kGiftInterval = 28800;  // seconds: 8 hours

    static GiftManager* getInstance();
    // Forgets the instance (tests); replies to its requests are then ignored.
    static void resetInstance();

    // Asks the time server for the time; sets timeToGift and timeSynced from the answer.
    void requestCurrentTime();
    // Asks again and grants the gift when it is due.
    void confirmGift();
    // Seconds since 1970 UTC of a reply that starts like 2019-01-31T23:59:59Z; only the fixed
    // positions of the fields are read, each as atoi would. 0 for a body under 17 characters.
    static int64_t stringToTime(const std::string& body);
    // No usable server time: timeSynced false, "connectionLost" posted.
    void connectionLost();

    engine::Masked<int64_t> lastGiftTime;  // seconds since 1970 UTC; 0: never
    bool timeSynced = false;               // timeToGift holds a server's word
    engine::RefPtr<engine::network::HttpRequest> timeRequest, confirmRequest;
    engine::Masked<float> timeToGift;  // seconds to the next gift; <= 0: due

    GiftManager();

private:
    void onTimeReply(engine::network::HttpResponse* response);
    void onConfirmReply(engine::network::HttpResponse* response);
    // For the reply to `request`: clears it and reads the server time into `now`; a failed
    // reply, or one without a positive time, is a lost connection. False unless `now` holds.
    bool takeServerTime(engine::RefPtr<engine::network::HttpRequest>& request,
                        engine::network::HttpResponse* response, int64_t& now);
    // lastGiftTime + the interval - now, saturated instead of overflowing.
    int64_t secondsLeft(int64_t now) const;
};
