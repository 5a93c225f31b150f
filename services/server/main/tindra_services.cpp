// tindra-services: our services server on its own, e.g.
//   tindra-services --listen 127.0.0.1:8080
//   tindra-services --listen 127.0.0.1:8080 --page build/web
//   tindra-services --listen 0.0.0.0:443 --cert cert.pem --key key.pem
//                   --public-url https://services.example.com
// It serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/server/services_server.h"

#ifndef TINDRA_DEFAULT_CATALOGUE_DIR
#define TINDRA_DEFAULT_CATALOGUE_DIR "assets/catalogue"
#endif

namespace {

constexpr const char* kUsage =
    "tindra-services: the time, the cross-promotion catalogue and its pictures.\n"
    "  GET /utc/now            the UTC time, e.g. 2019-01-31T23:59:59Z\n"
    "  GET /games.xml          the catalogue, picture URLs absolute\n"
    "  GET /pictures/NAME      a picture of the catalogue folder\n"
    "  GET /, /FILE            the game's web page, with --page\n"
    "Flags:\n"
    "  --listen HOST:PORT      address to listen on (default 127.0.0.1:8080; [::1]:8080)\n"
    "  --catalogue DIR         folder with games.xml and its pictures (default %s)\n"
    "  --page DIR              folder of the built web page (scripts/web --build)\n"
    "  --cert FILE --key FILE  serve HTTPS; without them only a loopback address is served\n"
    "  --public-url URL        where clients reach this server (default: the listen address)\n"
    "  --workers N             connections served at once (default %zu)\n";

bool parseListen(const std::string& text, services_server::ServicesOptions& options) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    char* end = nullptr;
    long port = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (*end || port < 1 || port > 65535) return false;
    options.host = host;
    options.port = int(port);
    return true;
}

// Fills the options; false with a message on stderr for a command line it cannot use.
bool parseFlags(int argc, char** argv, services_server::ServicesOptions& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tindra-services: %s wants a value\n", flag.c_str());
            return false;
        }
        std::string value = argv[++i];
        bool ok = true;
        if (flag == "--listen")
            ok = parseListen(value, options);
        else if (flag == "--catalogue")
            options.catalogueFolder = value;
        else if (flag == "--page")
            options.pageFolder = value;
        else if (flag == "--cert")
            options.certFile = value;
        else if (flag == "--key")
            options.keyFile = value;
        else if (flag == "--public-url")
            options.publicUrl = value;
        else if (flag == "--workers")
            options.workers = std::strtoul(value.c_str(), nullptr, 10);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "tindra-services: cannot use %s %s (see --help)\n", flag.c_str(),
                         value.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    services_server::ServicesOptions options;
    options.port = 8080;
    options.catalogueFolder = TINDRA_DEFAULT_CATALOGUE_DIR;
    bool help = false;
    if (!parseFlags(argc, argv, options, help)) return 2;
    if (help) {
        std::printf(kUsage, TINDRA_DEFAULT_CATALOGUE_DIR, services_server::kDefaultWorkers);
        return 0;
    }
    // The workers inherit this mask, so the signals reach the sigwait below only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    std::string error;
    auto server = services_server::ServicesServer::start(options, error);
    if (!server) {
        std::fprintf(stderr, "tindra-services: %s\n", error.c_str());
        return 1;
    }
    std::printf("tindra-services: serving %s\n", server->baseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    std::printf("tindra-services: stopping\n");
    return 0;
}
