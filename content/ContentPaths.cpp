/*
 * Holds one process-wide level path beside the build's content folder.
 */
#include "content/ContentPaths.h"

namespace game {

namespace {
std::filesystem::path onlyLevelFile;
}  // namespace

std::filesystem::path ShippedContentPath() { return INKGUARD_CONTENT_DIR; }

void PlayOnlyLevelFile(std::filesystem::path file) { onlyLevelFile = std::move(file); }

// The returned reference shows later PlayOnlyLevelFile calls too.
const std::filesystem::path& OnlyLevelFile() { return onlyLevelFile; }

}  // namespace game
