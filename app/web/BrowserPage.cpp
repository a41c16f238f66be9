/*
 * Calls hooks the page may have set on Emscripten's Module object; where one is absent, the call
 * does nothing.
 */
#include "app/web/BrowserPage.h"

#include <emscripten.h>

#include "engine/storage/AppPaths.h"

namespace BrowserPage {

void WriteSavesThrough() {
    engine::AppPaths::SetSavedHook([] { EM_ASM(if (Module.inkguardSaved) Module.inkguardSaved();); });
}

void Ended(int status) {
    EM_ASM(
        {
            if (Module.inkguardEnded) Module.inkguardEnded($0);
        },
        status);
}

}  // namespace BrowserPage
