// An activity listener for tests of the back-ends themselves: it keeps what reached it, in
// order, as short lines ("opening", "event 101", "permission 1", "copied true").
#pragma once

#include <string>
#include <vector>

#include "kit/activity.h"

namespace testing_support {

struct HeardAnswers : kit::ActivityListener {
    std::vector<std::string> heard;
    void onDialogOpening() override { heard.push_back("opening"); }
    void onActivityEvent(int code) override { heard.push_back("event " + std::to_string(code)); }
    void onPermissionResult(int result) override {
        heard.push_back("permission " + std::to_string(result));
    }
    void onImageCopied(bool withImage) override {
        heard.push_back(withImage ? "copied true" : "copied false");
    }
};

}  // namespace testing_support
