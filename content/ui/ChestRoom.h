#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ChestSystem;
class ChestSystemUltimate;
class KeyPanelController;

// The chest rooms' screens: the nine-chest room of the win sequence (hidden until opened), the basic
// room (only for its scene switch), and the key panel of the HUD.
namespace ChestRoom {

ChestSystemUltimate& BuildLargeRoom(engine::Scene& scene);
ChestSystem& BuildBasicRoom(engine::Scene& scene);
// Three key slots in the top-left corner of `hudCanvas`.
KeyPanelController& BuildKeyPanel(engine::GameObject& hudCanvas);
// A coin of the coin claims: a UI image, inactive, under `parent`.
engine::GameObject& BuildClaimCoin(engine::GameObject& parent);

}  // namespace ChestRoom
}  // namespace game
