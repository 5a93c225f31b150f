// The routes of our services server and the rules every request passes first.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/server/static_folder.h"

namespace httplib {
class Server;
}

namespace services_server {

// What the routes serve.
struct ServiceSite {
    StaticFolder pictures;
    std::string catalogueFile;  // the catalogue with "{base}" where the server's URL goes
    std::string baseUrl;
    StaticFolder page;  // a built web page, served from "/"; may not exist
};

// The kinds of file a built web page holds, and how each is served.
const std::map<std::string, std::string>& pageFileTypes();

void addServiceRoutes(httplib::Server& server, std::shared_ptr<const ServiceSite> site);

}  // namespace services_server
