// The one application object and the GL context attributes it asks for.
#include "engine/core/application.h"

#include "engine/core/assertion.h"
#include "engine/core/random.h"

namespace engine {

namespace {
Application* theApplication = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application* Application::getInstance() {
    return theApplication;
}

Application::Application() {
    random::isSeedFixed();  // applies TINDRA_SEED before any game code draws a number
    if (theApplication) reportMisuse("a second Application was created; the first one stays");
    if (!theApplication) theApplication = this;
}

Application::~Application() {
    if (theApplication == this) theApplication = nullptr;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return contextAttrs;
}

}  // namespace engine
