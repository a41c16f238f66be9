/*
 * Gives an object a mesh and a renderer, taking the material from a per-world map that fills as
 * new colours are asked for.
 */
#include "content/Shapes.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
// One material per colour in each world.
struct CourseMaterials {
    std::map<std::tuple<float, float, float, float>, engine::MaterialPtr> byColor;
};
}  // namespace

void AddShape(engine::GameObject& object, engine::PrimitiveType type, engine::Color color) {
    // A reference into the map: a colour not seen before yields an empty entry, which the next
    // line fills in place for later callers.
    engine::MaterialPtr& material =
        engine::WorldLocal<CourseMaterials>().byColor[{color.r, color.g, color.b, color.a}];
    if (!material) material = engine::MakeMaterial("Course", color);
    object.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::GetMesh(type);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

}  // namespace game
