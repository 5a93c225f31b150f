// The page bridge: small JavaScript functions beside the C++ that calls them.
#include "engine/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/director.h"
#include "engine/media/label.h"

// clang-format off
EM_JS(float, tindra_phone_shaped_aspect, (), {
    // Upright and between a tall phone's 9:21 and a small tablet's 3:4: the page is the phone.
    var aspect = window.innerWidth / Math.max(1, window.innerHeight);
    return aspect >= 9 / 21 && aspect <= 3 / 4 ? aspect : 0;
});

EM_JS(int, tindra_fit_canvas, (float aspect, int maxWidth), {
    var canvas = Module['canvas'];
    var cssWidth = Math.min(window.innerWidth, window.innerHeight * aspect);
    var cssHeight = cssWidth / aspect;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    var width = Math.min(maxWidth, Math.round(cssWidth * (window.devicePixelRatio || 1)));
    width = Math.max(1, width);
    var height = Math.max(1, Math.round(width / aspect));
    return width * 65536 + height;
});

EM_JS(void, tindra_put_canvas_pixels, (const uint8_t* rgba, int width, int height), {
    // The picture is read straight out of the wasm heap; a grown heap is a new buffer.
    var canvas = Module['canvas'];
    var show = Module['tindraShow'];
    if (!show || show.pixels !== rgba || show.buffer !== HEAPU8.buffer || show.width !== width ||
        show.height !== height || show.canvas !== canvas) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        show = Module['tindraShow'] = {
            pixels: rgba, buffer: HEAPU8.buffer, width: width, height: height, canvas: canvas,
            context: canvas.getContext('2d', {alpha: false}),
            image: new ImageData(bytes, width, height)
        };
    }
    show.context.putImageData(show.image, 0, 0);
});

EM_JS(char*, tindra_page_option, (const char* name), {
    var options = Module['tindraOptions'] || {};
    var value = options[UTF8ToString(name)];
    if (value === undefined || value === null) return 0;
    var text = String(value);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(char*, tindra_page_origin, (), {
    var origin = location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var copy = _malloc(size);
    stringToUTF8(origin, copy, size);
    return copy;
});

EM_JS(char*, tindra_persistent_folder, (), {
    var folder = Module['tindraPersistentFolder'] || '/persistent/';
    var size = lengthBytesUTF8(folder) + 1;
    var copy = _malloc(size);
    stringToUTF8(folder, copy, size);
    return copy;
});

EM_JS(void, tindra_report_first_frame, (), {
    var status = Module['tindraStatus'];
    status.firstFrameMs = performance.now();
    console.info('tindra: first frame drawn ' + status.firstFrameMs.toFixed(0) +
                 ' ms after navigation');
});

EM_JS(void, tindra_count_frames, (double frames), { Module['tindraStatus'].frames = frames; });

EM_JS(void, tindra_report_frames, (double frames, double fps, double meanMs, double worstMs), {
    var status = Module['tindraStatus'];
    status.reports += 1;
    status.fps = fps;
    status.workMs = meanMs;
    status.worstWorkMs = worstMs;
    console.debug('tindra: ' + fps.toFixed(1) + ' fps, frame work ' + meanMs.toFixed(2) +
                  ' ms (worst ' + worstMs.toFixed(2) + ' ms), ' + frames + ' frames');
});

EM_JS(void, tindra_report_paused, (double frame), {
    Module['tindraStatus'].pausedAtFrame = frame;
    console.info('tindra: paused after frame ' + frame);
});

EM_JS(void, tindra_report_ended, (), {
    Module['tindraStatus'].ended = true;
    console.info('tindra: the game has ended');
    if (Module['onTindraEnded']) Module['onTindraEnded']();
});
// clang-format on

namespace engine::web {

namespace {
std::string takeString(char* text) {
    if (!text) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}
}  // namespace

float phoneShapedPageAspect() {
    return tindra_phone_shaped_aspect();
}

CanvasPixels fitCanvas(float aspect, int maxWidth) {
    int packed = tindra_fit_canvas(aspect, maxWidth);
    return {packed / 65536, packed % 65536};
}

void putCanvasPixels(const uint8_t* rgba, int width, int height) {
    tindra_put_canvas_pixels(rgba, width, height);
}

std::string pageOption(const char* name) {
    return takeString(tindra_page_option(name));
}

double pageNumberOption(const char* name, double fallback) {
    std::string text = pageOption(name);
    if (text.empty()) return fallback;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' ? value : fallback;
}

std::string pageOrigin() {
    return takeString(tindra_page_origin());
}

std::string persistentFolder() {
    return takeString(tindra_persistent_folder());
}

void reportFirstFrame() {
    tindra_report_first_frame();
}

void countFrames(uint64_t frames) {
    tindra_count_frames(double(frames));
}

void reportFrames(uint64_t frames, double framesPerSecond, double meanWorkMs, double worstWorkMs) {
    tindra_report_frames(double(frames), framesPerSecond, meanWorkMs, worstWorkMs);
}

void reportPaused(uint64_t frame) {
    tindra_report_paused(double(frame));
}

void reportEnded() {
    tindra_report_ended();
}

}  // namespace engine::web

namespace {

void collectTexts(const engine::Node& node, nlohmann::json& texts) {
    if (!node.isVisible()) return;
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        texts.push_back(label->getString());
    for (const engine::Node* child : node.getChildren())
        collectTexts(*child, texts);
}

}  // namespace

// What a page can ask the running game (tindra.visibleTexts() in the page's script): JSON,
// the texts of the visible labels of the running scene in drawing-tree order. Tests read it,
// and so can anyone looking at a running page from the browser's console. The text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tindra_visible_texts() {
    static std::string answer;
    nlohmann::json texts = nlohmann::json::array();
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectTexts(*scene, texts);
    answer = texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}
