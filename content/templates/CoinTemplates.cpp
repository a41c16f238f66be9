#include "content/templates/CoinTemplates.h"

#include "content/Shapes.h"
#include "content/effects/OneShotEffect.h"
#include "content/effects/ParticleLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundCues.h"
#include "game/rewards/QuenbyCoin.h"

namespace game {
namespace {

// Metres. The coin stands upright, its face to the course's camera, hovering a little over the ground.
constexpr float kCoinHeight = 0.6f;
constexpr float kCoinDiameter = 0.72f;
constexpr float kCoinThickness = 0.07f;
constexpr float kFaceDiameter = 0.54f;
// The trigger: a little wider than the coin and tall, so that any limb passing over or beside it takes it.
constexpr float kTriggerSize = 0.8f;

// A disc facing -z: the primitive cylinder stands along y.
engine::GameObject& Disc(engine::GameObject& parent, const char* name, float diameter, float thickness,
                         engine::Color color) {
    engine::GameObject& disc = *engine::GameObject::Create(name, *parent.scene());
    disc.transform().SetParent(&parent.transform(), false);
    disc.transform().SetLocalRotation(engine::Euler(90, 0, 0));
    disc.transform().SetLocalScale({diameter, thickness, diameter});
    AddShape(disc, engine::PrimitiveType::Cylinder, color);
    // Flat colour: under the course's light a lit gold turns mustard on the shaded side.
    disc.GetComponent<engine::MeshRenderer>()->sharedMaterial()->lit = false;
    return disc;
}

struct Built {
    bool built = false;
    CoinTemplates templates;
};

}  // namespace

void DressCoin(engine::GameObject& coin) {
    engine::GameObject& look = *engine::GameObject::Create("Look", *coin.scene());
    look.transform().SetParent(&coin.transform(), false);
    look.transform().SetLocalPosition({0, kCoinHeight, 0});
    // A darker rim round a bright face, the face standing a little proud of it on both sides.
    Disc(look, "Rim", kCoinDiameter, kCoinThickness, palette::COIN_RIM);
    Disc(look, "Face", kFaceDiameter, kCoinThickness * 1.4f, palette::COIN);
    auto& trigger = *coin.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetCenter({0, kCoinHeight, 0});
    auto& behaviour = *coin.AddComponent<QuenbyCoin>();
    behaviour.OnCollected.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::CoinCollected);
    behaviour.MakeBiggerCollider(kTriggerSize);
}

const CoinTemplates& CoinTemplates::Get(engine::Scene& store) {
    Built& built = engine::WorldLocal<Built>();
    if (built.built) return built.templates;
    CoinTemplates& t = built.templates;
    engine::GameObject& coin = *engine::GameObject::Create("Coin", store);
    DressCoin(coin);
    t.coin = &coin;

    engine::GameObject& bundle = *engine::GameObject::Create("Coin Bundle", store);
    for (float x : {-0.8f, 0.0f, 0.8f}) {
        engine::GameObject& each = *engine::GameObject::Create("Coin", store);
        each.transform().SetParent(&bundle.transform(), false);
        DressCoin(each);
        each.transform().SetLocalPosition({x, 0, 0});
    }
    t.coinBundle = &bundle;

    t.coinPickup = &OneShotEffect(store, "Coin Pickup", particles::Sparkle,
                                  {{1, 0.9f, 0.35f, 1}, {1, 0.97f, 0.7f, 1}, {1, 0.75f, 0.15f, 1}});
    t.coinsBlast = &OneShotEffect(store, "Coins Blast", particles::CoinBurst);
    built.built = true;
    return t;
}

}  // namespace game
