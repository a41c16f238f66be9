/*
 * Keeps a material's colours and floats in two separate name-value lists that are searched from
 * the front. Setting a value overwrites the entry of that name or appends one, so a name occurs at
 * most once in each list, though it may be in both. Getters never add entries.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
// Returns an iterator and not a value, so callers can tell a missing name from a stored one and
// overwrite in place.
template <class T>
auto FindIn(std::vector<std::pair<std::string, T>>& list, std::string_view key) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) return it;
    return list.end();
}
template <class T>
auto FindIn(const std::vector<std::pair<std::string, T>>& list, std::string_view key) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) return it;
    return list.end();
}
}  // namespace

Material::Material(std::string name, Color color) : Object(std::move(name)) {
    colors_.emplace_back("_Color", color);
}

bool Material::HasProperty(std::string_view property) const {
    return FindIn(colors_, property) != colors_.end() || FindIn(floats_, property) != floats_.end();
}

Color Material::GetColor(std::string_view property) const {
    auto it = FindIn(colors_, property);
    return it == colors_.end() ? Color::Black() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    auto it = FindIn(colors_, property);
    if (it == colors_.end())
        colors_.emplace_back(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property) const {
    auto it = FindIn(floats_, property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = FindIn(floats_, property);
    if (it == floats_.end())
        floats_.emplace_back(std::string(property), value);
    else
        it->second = value;
}

// With neither name set this gives white, which leaves a multiplied colour unchanged, whereas
// GetColor would give black.
Color Material::tint() const {
    auto it = FindIn(colors_, "_Color");
    if (it != colors_.end()) return it->second;
    it = FindIn(colors_, "_MainColor");
    return it != colors_.end() ? it->second : Color::White();
}

// The copy has its own property lists, so editing it leaves the original alone. "Rock" becomes
// "Rock(Clone)", and cloning that adds the suffix again. A null original gives null.
MaterialPtr Instantiate(const MaterialPtr& original) {
    if (!original) return nullptr;
    auto copy = std::make_shared<Material>(*original);
    copy->name = original->name + "(Clone)";
    return copy;
}

}  // namespace engine
