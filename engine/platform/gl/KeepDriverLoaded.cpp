#include "engine/platform/gl/KeepDriverLoaded.h"

#ifdef INKGUARD_SANITIZE
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine::detail {

void KeepDriverLoaded() {
#ifdef INKGUARD_SANITIZE
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            // Opened again only to mark it never to be unloaded; the handle is deliberately kept.
            if (library->dlpi_name && library->dlpi_name[0])
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine::detail
