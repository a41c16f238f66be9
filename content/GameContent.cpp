#include "content/GameContent.h"

#include "content/ui/GameSprites.h"
#include "engine/physics/Layers.h"

namespace game {

void RegisterGameContent() {
    // Layer numbers are stored on objects and in masks: keep them when adding layers.
    engine::Layers::SetLayerName(8, "MainCharacter");
    engine::Layers::SetLayerName(9, "Projectile");
    engine::Layers::SetLayerName(10, "Enemy");
    engine::Layers::SetLayerName(11, "Destroyable");
    RegisterGameSprites();
}

}  // namespace game
