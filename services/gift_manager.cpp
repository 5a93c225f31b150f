// The gift timer: time requests, the server's word, and the save file's last gift.
#include "services/gift_manager.h"

#include <cstdlib>
#include <limits>

#include "engine/core/instance_slot.h"
#include "engine/core/notification_center.h"
#include "engine/net/http_response.h"
#include "services/instance_request.h"
#include "services/online_settings.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"

using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// Days from 1970-01-01 to the date, for any month number (13 is next January, as timegm).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    int64_t monthIndex = month - 1;
    int64_t carried = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;  // floor
    year += carried;
    month = monthIndex - 12 * carried + 1;
    year -= month <= 2;  // the year of this calendar starts in March
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + (day - 1);
}

int field(const std::string& body, size_t at, size_t length) {
    return at < body.size() ? std::atoi(body.substr(at, length).c_str()) : 0;
}

}  // namespace

GiftManager* GiftManager::getInstance() {
    return engine::lazyInstance<GiftManager>();
}

void GiftManager::resetInstance() {
    engine::instanceSlot<GiftManager>().reset();
}

GiftManager::GiftManager() {
    lastGiftTime =
        UserData::getInstance()->get_long(save_key::lastGiftTime, save_key::lastGiftTimeDefault);
}

int64_t GiftManager::stringToTime(const std::string& body) {
    if (body.size() < 17) return 0;
    int64_t days = daysFromCivil(field(body, 0, 4), field(body, 5, 2), field(body, 8, 2));
    return days * 86400 + field(body, 11, 2) * 3600 + field(body, 14, 2) * 60 + field(body, 17, 2);
}

void GiftManager::requestCurrentTime() {
    if (timeRequest) return;
    timeRequest = sendGetToInstance(timeUrl(), "GET time", &GiftManager::onTimeReply);
}

void GiftManager::confirmGift() {
    if (confirmRequest) return;
    confirmRequest = sendGetToInstance(timeUrl(), "GET confirm gift", &GiftManager::onConfirmReply);
}

bool GiftManager::takeServerTime(engine::RefPtr<HttpRequest>& request, HttpResponse* response,
                                 int64_t& now) {
    if (response->getHttpRequest() != request.get()) return false;  // not the one under way
    request = nullptr;
    now = response->isSucceed() ? stringToTime(response->getResponseDataString()) : 0;
    if (now > 0) return true;
    connectionLost();
    return false;
}

int64_t GiftManager::secondsLeft(int64_t now) const {
    // A tampered save file may hold any number: saturate rather than overflow.
    int64_t due = 0, left = 0;
    if (__builtin_add_overflow(lastGiftTime.get(), kGiftInterval, &due))
        return std::numeric_limits<int64_t>::max();
    if (__builtin_sub_overflow(due, now, &left))
        return due < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return left;
}

void GiftManager::onTimeReply(HttpResponse* response) {
    int64_t now = 0;
    if (!takeServerTime(timeRequest, response, now)) return;
    timeToGift = float(secondsLeft(now));
    timeSynced = true;
}

void GiftManager::onConfirmReply(HttpResponse* response) {
    int64_t now = 0;
    if (!takeServerTime(confirmRequest, response, now)) return;
    int64_t left = secondsLeft(now);
    if (left <= 0) {
        lastGiftTime = now;
        timeToGift = float(kGiftInterval);
        UserData::getInstance()->set_long(now, save_key::lastGiftTime);
        UserData::getInstance()->serialize();
        engine::NotificationCenter::getInstance()->postNotification("giftConfirmed");
    } else {
        timeToGift = float(left);
    }
    timeSynced = true;
}

void GiftManager::connectionLost() {
    timeSynced = false;
    engine::NotificationCenter::getInstance()->postNotification("connectionLost");
}
