// The page opens an address (only ever after the parental gate) in a new tab of the browser.
#include <emscripten.h>

#include <string>

#include "engine/platform/system_opener.h"

namespace engine {

SystemOpener::~SystemOpener() = default;

bool SystemOpener::launch(std::string_view address) {
    const std::string url(address);
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

void SystemOpener::reap() {}

}  // namespace engine
