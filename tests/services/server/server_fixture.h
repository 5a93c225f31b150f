// A services server on 127.0.0.1 over a catalogue folder made for the test, and a raw
// client that sends exactly the bytes a test gives it.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/server/services_server.h"

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Short limits so that clients that stall are dropped within a test's patience.
    static services_server::ServicesOptions testOptions(const std::string& folder);
    // The same over HTTPS, with the test CA's server certificate.
    static services_server::ServicesOptions tlsOptions(const std::string& folder);
    // A client of the running server that trusts the test CA only.
    std::unique_ptr<httplib::SSLClient> trustingTlsClient() const;
    void startServer(services_server::ServicesOptions options);

    // A connected socket to the server (-1 on failure); the caller closes it.
    int connectToServer() const;
    // Sends the bytes, then reads until the server closes or `waitMs` passes.
    std::string exchange(const std::string& request, int waitMs = 3000) const;
    // The status code of the first response in the text; 0 when there is none.
    static int statusOf(const std::string& response);
    // The body after the first blank line.
    static std::string bodyOf(const std::string& response);

    std::filesystem::path dir;  // holds catalogue/ (served) and outside/ (not)
    std::string catalogue, picture;
    std::unique_ptr<services_server::ServicesServer> server;
};

std::string fileBytes(const std::string& path);
