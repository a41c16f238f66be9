#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace game {

// Metres: no coordinate of a position or size in a level file may lie farther from the level's origin.
// The shipped courses stay within about 100 m; this bound keeps a mistyped or hostile file from asking
// the physics and navigation builds for a world they cannot hold.
constexpr float kMaxLevelExtent = 1000.0f;

// Counts: beyond these a level no longer fits in memory or in a frame (20,000 enemies took 900 MB). The
// shipped levels use at most 5 enemies a row, 18 in all, 6 hits and 49 objects.
constexpr int kMaxRowEnemies = 50;     // enemies of one squad; also a spawner's enemies alive at once
constexpr int kMaxLevelEnemies = 500;  // enemies of all the squads of a level
constexpr int kMaxHits = 1000;         // hits a target or a crate takes
constexpr size_t kMaxListLength = 1000;  // waves, squads of a wave, objects

// A level file field that is missing or of the wrong type: `field` is its path inside the file.
struct LevelFieldError : std::runtime_error {
    LevelFieldError(std::string field, const std::string& problem)
        : std::runtime_error(problem), field(std::move(field)) {}
    std::string field;
};

// Typed reads of one JSON object of a level file, naming the field's full path in errors.
class LevelFields {
public:
    LevelFields(const nlohmann::json& object, std::string path);

    bool Bool(const char* name, bool fallback) const;
    int Int(const char* name, int fallback) const;
    // A whole number of things, at most `most`.
    int Count(const char* name, int fallback, int most) const;
    float Float(const char* name, float fallback) const;
    std::string String(const char* name, const std::string& fallback) const;
    std::string RequiredString(const char* name) const;
    // Positions and sizes, in metres: each coordinate within ±kMaxLevelExtent.
    engine::Vector3 Vec3(const char* name, engine::Vector3 fallback) const;
    engine::Vector3 RequiredVec3(const char* name) const;
    bool Has(const char* name) const { return object_.contains(name); }
    // The array field's elements as objects, at most kMaxListLength; an absent field is an empty list.
    std::vector<LevelFields> Objects(const char* name) const;
    const std::string& path() const { return path_; }

private:
    const nlohmann::json& Field(const char* name) const;
    std::string PathOf(const char* name) const;
    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace game
