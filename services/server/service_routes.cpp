// The services' routes: only GET and HEAD without a body get past the first rule.
#include "services/server/service_routes.h"

#include <httplib.h>

#include <ctime>

#include "services/server/guarded_server.h"

namespace services_server {

namespace {

using Handled = httplib::Server::HandlerResponse;

// Answers and closes: a request refused before its body (if any) was read.
Handled refuse(httplib::Response& res, int status, const char* why) {
    res.status = status;
    res.set_content(why, "text/plain");
    closeConnectionAfterResponse();
    return Handled::Handled;
}

Handled checkMethodAndBody(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" && req.method != "HEAD") {
        res.set_header("Allow", "GET, HEAD");
        return refuse(res, 405, "only GET and HEAD\n");
    }
    bool body = req.has_header("Transfer-Encoding") ||
                (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (body) return refuse(res, 400, "a GET has no body\n");
    res.set_header("X-Content-Type-Options", "nosniff");
    return Handled::Unhandled;
}

// The current UTC time in the layout 2019-01-31T23:59:59Z.
std::string utcNowText() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The catalogue as served: every "{base}" replaced by the server's URL.
std::string renderCatalogue(const std::string& text, const std::string& baseUrl) {
    static const std::string kPlaceholder = "{base}";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(kPlaceholder, from)) != std::string::npos;
         from = at + kPlaceholder.size())
        out.append(text, from, at - from).append(baseUrl);
    return out.append(text, from);
}

// The file `name` of `folder`, or a 404.
void sendFile(const StaticFolder& folder, const std::string& name, const char* cacheControl,
              httplib::Response& res) {
    std::optional<StaticFolder::File> file = folder.read(name);
    if (!file) {
        res.status = 404;
        return;
    }
    res.set_header("Cache-Control", cacheControl);
    res.set_content(std::move(file->bytes), file->type);
}

}  // namespace

const std::map<std::string, std::string>& pageFileTypes() {
    static const std::map<std::string, std::string> types = {{".html", "text/html; charset=utf-8"},
                                                             {".js", "text/javascript"},
                                                             {".wasm", "application/wasm"},
                                                             {".data", "application/octet-stream"},
                                                             {".css", "text/css"},
                                                             {".png", "image/png"},
                                                             {".ico", "image/x-icon"}};
    return types;
}

void addServiceRoutes(httplib::Server& server, std::shared_ptr<const ServiceSite> site) {
    server.set_pre_routing_handler(checkMethodAndBody);
    server.Get("/utc/now", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(utcNowText(), "text/plain");
    });
    server.Get("/games.xml", [site](const httplib::Request&, httplib::Response& res) {
        std::optional<std::string> text = readSmallFile(site->catalogueFile);
        if (!text) {
            res.status = 503;
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_content(renderCatalogue(*text, site->baseUrl), "application/xml");
    });
    server.Get("/pictures/(.+)", [site](const httplib::Request& req, httplib::Response& res) {
        sendFile(site->pictures, req.matches[1], "public, max-age=86400", res);
    });
    if (!site->page.exists()) return;
    // Last, so that the routes above win; a rebuilt page must not be served from a cache.
    server.Get("/(.*)", [site](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        sendFile(site->page, name.empty() ? "index.html" : name, "no-cache", res);
    });
}

}  // namespace services_server
