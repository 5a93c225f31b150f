// The browser's share service: the system's share sheet where the browser has one (with the
// picture when it can take files), else the text goes to the clipboard; the log line is
// always written.
#pragma once

#include "kit/share.h"

namespace kit::web {

class BrowserShare : public ShareService {
public:
    void initialise() override {}
    void share(const ShareInfo& info) override;
};

}  // namespace kit::web
