/*
 * Logs a missing reference once per component and field, keeping the reported pairs per world so
 * that repeated checks stay quiet.
 */
#include "engine/core/Wiring.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace engine::detail {
namespace {

struct Said {
    Ref<Object> owner;  // reads null once the object is gone, and its entry goes with it
    std::string field;
};

}  // namespace

void SayUnwired(const Component& owner, std::string_view field) {
    std::vector<Said>& said = WorldLocal<std::vector<Said>>();
    // Pruning before the search keeps destroyed owners from piling up in the list.
    std::erase_if(said, [](const Said& entry) { return !entry.owner; });
    for (const Said& entry : said)
        if (entry.owner.get() == &owner && entry.field == field) return;
    // The cast is there because Ref takes a non-const pointer; the entry only identifies the
    // owner.
    said.push_back({Ref<Object>(const_cast<Component*>(&owner)), std::string(field)});
    Log::Warning(owner.gameObject().name + ": " + std::string(field) + " is not wired");
}

}  // namespace engine::detail
