#include "content/GameContent.h"

#include "content/ui/GameSprites.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace game {

void RegisterGameContent() {
    // Layer numbers are stored on objects and in masks: keep them when adding layers.
    engine::Layers::SetLayerName(8, "MainCharacter");
    engine::Layers::SetLayerName(9, "Projectile");
    engine::Layers::SetLayerName(10, "Enemy");
    engine::Layers::SetLayerName(11, "Destroyable");
    // The creature's shots leave from inside its own body and fan out from one point.
    const int projectile = engine::Layers::NameToLayer("Projectile");
    engine::Physics::IgnoreLayerCollision(projectile, engine::Layers::NameToLayer("MainCharacter"));
    engine::Physics::IgnoreLayerCollision(projectile, projectile);
    RegisterGameSprites();
}

}  // namespace game
