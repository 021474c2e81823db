#pragma once
// The browser's pieces behind the runner's seams: the canvas backend, the page's storage,
// new tabs for web pages, the browser's idea of being online, and the console.
#include "app/runner/runner.h"

namespace app {

PlatformSeams webSeams();

}  // namespace app
