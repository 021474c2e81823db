#include <emscripten.h>

#include <cstdlib>

#include "platform/device/browser.h"

namespace engine {

namespace {

// With "noopener" the browser hands back no window, so a blocked pop-up cannot be told from an
// opened one; an exception is the only failure the page sees.
// clang-format off
EM_JS(int, jm_open_page, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// The site's own copy of a page of ours, beside the game's page wherever the site is hosted.
EM_JS(char*, jm_site_page, (const char* name), {
    return allocateUTF8(new URL(UTF8ToString(name), document.baseURI).href);
});
// clang-format on

}  // namespace

PageBrowser::PageBrowser(Log& log) : log_(log) {}

bool PageBrowser::open(const std::string& requested) {
    std::string url = requested;
    if (isShippedPage(requested)) {
        char* resolved = jm_site_page(requested.c_str());
        url = resolved;
        std::free(resolved);
    }
    if (!isWebAddress(url)) {
        log_.write(refusalLine(url));
        return false;
    }
    if (jm_open_page(url.c_str()) == 0) {
        log_.write("browser: the page refused to open a new tab for " + quotedAddress(url));
        return false;
    }
    return true;
}

}  // namespace engine
