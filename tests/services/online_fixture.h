// A fixture for the online managers: a fresh writable folder and save file, a fresh HTTP
// client, the events the managers post, and a scripted server on 127.0.0.1 whose replies
// the test chooses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/notification_center.h"
#include "engine/core/settings.h"
#include "engine/net/http_client.h"
#include "storage/user_data.h"
#include "tests/support/poll_http.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_writable_folder.h"

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::settings::clearOverrides();
        engine::network::HttpClient::destroyInstance();
        UserData::resetInstance();
        for (const char* name : {"giftConfirmed", "connectionLost"})
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { events.push_back(name); });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::network::HttpClient::destroyInstance();
        UserData::resetInstance();
        engine::settings::clearOverrides();
    }

    // Short client limits: a server that never answers costs half a second.
    static void useShortLimits() {
        engine::network::HttpLimits limits;
        limits.connectTimeoutMs = 300;
        limits.requestTimeoutMs = 500;
        engine::network::HttpClient::getInstance()->setLimits(limits);
    }

    // The save file's bytes on disk (scrambled), to show that nothing touched it.
    std::string savedBytes() const { return folder.read("userdata.dat"); }

    testing_support::TempWritableFolder folder;
    std::vector<std::string> events;
};
