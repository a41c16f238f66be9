#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class LevelView;

// Turns the level files of a folder (`NN-name.json`, in name order) into level templates in `store`.
// A file with a missing or ill-typed field is reported with its path and the field, and left out; course
// objects of a type this build has no template for are skipped with one log line per file and type.
class LevelLoader {
public:
    struct Result {
        std::vector<engine::Ref<LevelView>> levels;
        std::vector<std::string> errors;  // one line per rejected file: "<path>: <field>: <problem>"
    };

    [[nodiscard]] static Result LoadFolder(const std::filesystem::path& folder, engine::Scene& store);
    // One file; null (and an error line) when it is rejected.
    [[nodiscard]] static LevelView* LoadFile(const std::filesystem::path& file, engine::Scene& store,
                               std::vector<std::string>& errors);
};

}  // namespace game
