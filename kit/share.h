// The share service of the mobile-services kit.
#pragma once

#include <string>

namespace kit {

struct ShareInfo {
    std::string text;
    std::string title;
    std::string image;  // path of a picture, or empty
    std::string link;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void initialise() = 0;
    // Fire and forget: no result comes back.
    virtual void share(const ShareInfo& info) = 0;
};

}  // namespace kit
