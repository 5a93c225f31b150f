// BrowserShare: navigator.share, else navigator.clipboard. Both answer later through a
// promise; a refusal (the player closed the sheet, no clipboard permission) is logged, never
// thrown at the page.
#include "kit/web/browser_share.h"

#include <emscripten.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

// clang-format off
EM_JS(void, tindra_share, (const char* textPtr, const char* titlePtr, const char* linkPtr,
                           const char* picturePtr), {
    var text = UTF8ToString(textPtr), title = UTF8ToString(titlePtr);
    var link = UTF8ToString(linkPtr), picture = UTF8ToString(picturePtr);
    function refused(what, error) {
        console.info('tindra: ' + what + ' refused: ' + (error && error.name || error));
    }
    if (navigator.share) {
        var data = {text: text};
        if (title) data.title = title;
        if (link) data.url = link;
        if (picture) {
            try {
                var file = new File([FS.readFile(picture)], 'tindra.png', {type: 'image/png'});
                if (navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
            } catch (error) {
                refused('the picture', error);
            }
        }
        navigator.share(data).catch(function (error) { refused('sharing', error); });
        return;
    }
    var copied = link && text.indexOf(link) < 0 ? text + ' ' + link : text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(copied).then(function () {
            console.info('tindra: the share text is on the clipboard');
        }, function (error) { refused('the clipboard', error); });
    } else {
        console.info('tindra: this browser can neither share nor copy');
    }
});
// clang-format on

namespace kit::web {

void BrowserShare::share(const ShareInfo& info) {
    engine::log("services kit: share \"%s\"%s%s", info.text.c_str(),
                info.image.empty() ? "" : " with the picture ", info.image.c_str());
    std::string picture;
    if (!info.image.empty())
        picture = engine::FileUtils::getInstance()->fullPathForFilename(info.image);
    tindra_share(info.text.c_str(), info.title.c_str(), info.link.c_str(), picture.c_str());
}

}  // namespace kit::web
