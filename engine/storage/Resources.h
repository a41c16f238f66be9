#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shipped resources by path, as the game names them ("Quenby Games/GameSettings"): each is a JSON file
// under the content folder's `resources/`, named after the path.
class Resources {
public:
    // The file's text, or nothing (logged) when it is missing or unreadable.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace engine
