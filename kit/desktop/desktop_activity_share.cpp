// DesktopActivity's share routine: the permission is granted a frame later, the picture is
// the next drawn frame written to "share.png" in the writable folder, and its answer comes
// the frame after.
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_renderer.h"
#include "kit/desktop/desktop_activity.h"

namespace kit::desktop {

namespace {
constexpr int kFramesToWrite = 2;
}  // namespace

void DesktopActivity::beginShareRoutine() {
    later_.after(0, [this] { answerPermission(kPermissionGranted); });
}

void DesktopActivity::copyImageToExtDir() {
    auto* renderer =
        dynamic_cast<engine::SdlRenderer*>(engine::Director::getInstance()->getRenderer());
    if (!renderer) {
        engine::log("share: nothing is drawn, so there is no picture to share");
        later_.after(0, [this] { answerImageCopied(false); });
        return;
    }
    renderer->requestScreenshot(imagePath());
    answerOnceDrawn(renderer, kFramesToWrite);
}

// The frame that writes the picture is drawn after the timers of its frame, so the answer
// looks in the following frames.
void DesktopActivity::answerOnceDrawn(engine::SdlRenderer* renderer, int framesLeft) {
    later_.after(0, [this, renderer, framesLeft] {
        bool drawing = engine::Director::getInstance()->getRenderer() == renderer;
        bool written = drawing && renderer->screenshotWritten();
        if (!written && drawing && framesLeft > 1)
            answerOnceDrawn(renderer, framesLeft - 1);
        else
            answerImageCopied(written);
    });
}

std::string DesktopActivity::imagePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "share.png";
}

}  // namespace kit::desktop
