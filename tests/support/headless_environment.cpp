// Every test program runs headless and silent, also when started by hand: SDL picks the
// dummy video and audio drivers unless the caller chose others.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
