/*
 * Returns the content folder set at build time through a macro.
 */
#include "content/ContentPaths.h"

namespace game {

std::filesystem::path ShippedContentPath() { return INKGUARD_CONTENT_DIR; }

}  // namespace game
