/*
 * Forwards the static navigation mesh calls to the current world's navigation system. The system
 * is looked up again on each call and nothing is kept here, so every call acts on whichever world
 * is current at that moment.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {
NavigationSystem& System() { return World::Current().GetSystem<NavigationSystem>(); }
}  // namespace

bool NavMesh::Build(GameObject* root, const NavMeshBuildSettings& settings) {
    return System().Build(root, settings);
}
void NavMesh::Clear() { System().Clear(); }
bool NavMesh::HasMesh() { return System().HasMesh(); }
bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance) {
    return System().SamplePosition(position, hit, maxDistance);
}
int NavMesh::polygonCount() { return System().polygonCount(); }
double NavMesh::lastBuildMilliseconds() { return System().lastBuildMilliseconds(); }

}  // namespace engine
