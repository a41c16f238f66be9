/*
 * Reads named fields out of one JSON object and turns a wrong type or an out-of-range value into a
 * LevelFieldError that carries the field's full path. Each reader checks Has first, then the type,
 * then converts, so an absent field yields its fallback or an error before Field is called.
 * Objects wraps array elements in further LevelFields, and that is how paths grow as a file is
 * walked downwards.
 */
#include "content/levels/LevelFields.h"

#include <cmath>
#include <limits>

namespace game {

// Keeps a reference to `object`, not a copy, so the parsed document must outlive this reader and
// those Objects makes from it.
LevelFields::LevelFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw LevelFieldError(path_.empty() ? "(root)" : path_, "expected an object");
}

// The root has an empty path, so its fields are named bare: "waves" at the root, but
// "waves[0].spawnPoint" below it.
std::string LevelFields::PathOf(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

const nlohmann::json& LevelFields::Field(const char* name) const { return object_.at(name); }

// A field that is present but null counts as present, so it fails the type check instead of taking
// the fallback.
bool LevelFields::Bool(const char* name, bool fallback) const {
    if (!Has(name)) return fallback;
    if (!Field(name).is_boolean()) throw LevelFieldError(PathOf(name), "expected true or false");
    return Field(name).get<bool>();
}

// The JSON number must be written as an integer: 3.0 is stored as a float and is refused.
int LevelFields::Int(const char* name, int fallback) const {
    if (!Has(name)) return fallback;
    if (!Field(name).is_number_integer()) throw LevelFieldError(PathOf(name), "expected an integer");
    return Field(name).get<int>();
}

int LevelFields::Count(const char* name, int fallback, int most) const {
    if (!Has(name)) return fallback;
    if (!Field(name).is_number_integer()) throw LevelFieldError(PathOf(name), "expected an integer");
    // The parser stores non-negative integers as unsigned, hence the two comparisons below: with
    // `most` at 50, 51 is refused through the unsigned branch.
    const nlohmann::json& value = Field(name);
    // Compared as read, before an int conversion could wrap 1e10 into range.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(most)
                                   : value.get<int64_t>() > most)
        throw LevelFieldError(PathOf(name), value.dump() + " is more than a level holds (at most " +
                                                std::to_string(most) + ")");
    return value.get<int>();
}

float LevelFields::Float(const char* name, float fallback) const {
    if (!Has(name)) return fallback;
    if (!Field(name).is_number()) throw LevelFieldError(PathOf(name), "expected a number");
    const double value = Field(name).get<double>();
    // Written as a negated `<=` so that a NaN, which fails every comparison, would be refused too.
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw LevelFieldError(PathOf(name), "expected a number within the float range");
    return static_cast<float>(value);
}

std::string LevelFields::String(const char* name, const std::string& fallback) const {
    if (!Has(name)) return fallback;
    if (!Field(name).is_string()) throw LevelFieldError(PathOf(name), "expected a string");
    return Field(name).get<std::string>();
}

std::string LevelFields::RequiredString(const char* name) const {
    if (!Has(name)) throw LevelFieldError(PathOf(name), "missing");
    // The empty fallback is never used, as Has was checked above; a present but empty string is
    // accepted.
    return String(name, {});
}

engine::Vector3 LevelFields::Vec3(const char* name, engine::Vector3 fallback) const {
    if (!Has(name)) return fallback;
    const nlohmann::json& value = Field(name);
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        throw LevelFieldError(PathOf(name), "expected an array of 3 numbers");
    // Compared as read, before a float conversion could turn 1e39 into infinity.
    for (const nlohmann::json& coordinate : value)
        if (!(std::abs(coordinate.get<double>()) <= kMaxLevelExtent))
            throw LevelFieldError(PathOf(name), coordinate.dump() +
                                                    " m: positions and sizes are limited to ±" +
                                                    std::to_string(static_cast<int>(kMaxLevelExtent)) + " m");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

engine::Vector3 LevelFields::RequiredVec3(const char* name) const {
    if (!Has(name)) throw LevelFieldError(PathOf(name), "missing");
    return Vec3(name, {});
}

std::vector<LevelFields> LevelFields::Objects(const char* name) const {
    std::vector<LevelFields> elements;
    if (!Has(name)) return elements;
    const nlohmann::json& value = Field(name);
    if (!value.is_array()) throw LevelFieldError(PathOf(name), "expected an array");
    if (value.size() > kMaxListLength)
        throw LevelFieldError(PathOf(name), std::to_string(value.size()) + " elements are more than a level holds (at most " +
                                                std::to_string(kMaxListLength) + ")");
    // The index goes into the path, so the second squad of the first wave reports as
    // "waves[0].squads[1]". An element that is not an object throws from the constructor.
    for (size_t i = 0; i < value.size(); ++i)
        elements.emplace_back(value[i], PathOf(name) + "[" + std::to_string(i) + "]");
    return elements;
}

}  // namespace game
