/*
 * Turns a resource path into a `.json` file path and returns that file's bytes unchanged, or logs
 * a warning and returns nothing when it cannot be opened.
 */
#include "engine/storage/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

namespace engine {

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    // The suffix is joined as text, so a dot in the path survives: "a.b" opens "a.b.json".
    const std::filesystem::path file =
        AppPaths::contentPath() / "resources" / (std::string(resourcePath) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Resource not found: " + std::string(resourcePath) + " (" + file.string() + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
