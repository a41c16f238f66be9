/*
 * Checks a Material's named colours and how a MeshRenderer moves from a shared material to an
 * instance of its own. Asking for material() makes the instance, while sharedMaterial() returns
 * whatever the renderer holds now.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(Material, NamedColourPropertiesAndTint) {
    Material m("Skin", {1, 0, 0, 1});
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_MainColor"));
    // Reading a colour that was never set gives black and does not add the property.
    EXPECT_EQ(m.GetColor("_MainColor"), Color::Black());
    m.SetColor("_MainColor", {0, 1, 0, 0.5f});
    EXPECT_TRUE(m.HasProperty("_MainColor"));
    // The half-transparent _MainColor changes neither result: tint and transparency follow the
    // main colour, which the one-argument SetColor sets.
    EXPECT_EQ(m.tint(), Color(1, 0, 0, 1));
    EXPECT_FALSE(m.transparent());
    m.SetColor({1, 0, 0, 0.4f});
    EXPECT_TRUE(m.transparent());
}

TEST(Material, RendererInstanceIsMadeOnceAndCopiesShareUntilAsked) {
    World world;
    // Instantiate already adds "(Clone)" to the name, and the renderer's instance later adds "
    // (Instance)" to that.
    auto brush = Instantiate(MakeMaterial("Brush", {0, 0, 1, 1}));
    auto* object = GameObject::Create("Stroke");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(brush);

    MaterialPtr own = renderer->material();
    EXPECT_NE(own, brush);
    EXPECT_EQ(own->name, "Brush(Clone) (Instance)");
    EXPECT_EQ(renderer->material(), own);  // made once
    own->SetColor({1, 1, 0, 1});
    EXPECT_EQ(brush->color(), Color(0, 0, 1, 1));  // the shared one is untouched
    EXPECT_EQ(renderer->sharedMaterial(), own);

    GameObject* copy = Instantiate(*object);
    auto* copyRenderer = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copyRenderer->sharedMaterial(), own);
    // The copied renderer shares the original's instance until material() is called on it, and
    // then gets a separate one.
    EXPECT_NE(copyRenderer->material(), own);
}

}  // namespace
}  // namespace engine
