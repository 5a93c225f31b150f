// The desktop share service: the text goes to the clipboard and to the log.
#pragma once

#include "kit/share.h"

namespace kit::desktop {

class DesktopShare : public ShareService {
public:
    void initialise() override {}
    void share(const ShareInfo& info) override;
};

}  // namespace kit::desktop
