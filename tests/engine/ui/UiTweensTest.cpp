/*
 * Drives UI tweens and the screen fade through simulated time and checks where they end up. Each
 * test owns a World, starts its effects, steps the clock with Advance and reads the results. The
 * first runs several tweens side by side on one widget and one material, then covers killing and
 * destruction. The second sets the time scale to zero, which the fade must ignore.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"

namespace engine {
namespace {

TEST(UiTweens, WidgetsAndMaterialPropertiesReachTheirEnds) {
    World world;
    auto* object = GameObject::Create("Bar");
    auto* rect = object->AddComponent<RectTransform>();
    auto* image = object->AddComponent<Image>();
    image->SetFillAmount(0);
    TweenFillAmount(*image, 1.5f, 0.5f);  // end clamped to 1
    TweenFade(*image, 0.25f, 0.5f);
    TweenAnchorPos(*rect, {100, -50}, 0.5f);
    auto material = MakeMaterial("Skin", {1, 1, 1, 1});
    material->SetColor("_MainColor", {0, 0, 0, 1});
    TweenColor(*material, {1, 0, 0, 1}, "_MainColor", 0.5f);
    EXPECT_FALSE(TweenColor(*material, {1, 0, 0, 1}, "_Tint", 0.5f).valid());  // no such property

    world.Advance(0.25f);
    // Half of the 0.5 s has passed; the wide bounds leave the easing curve open.
    EXPECT_GT(image->fillAmount(), 0.1f);
    EXPECT_LT(image->fillAmount(), 1.0f);
    world.Advance(0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);  // fade leaves the colour channels alone
    EXPECT_EQ(rect->anchoredPosition, Vector2(100, -50));
    EXPECT_EQ(material->GetColor("_MainColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 1, 1, 1));

    // Killing by target finds a widget's tweens; a destroyed widget ends them quietly.
    TweenFade(*image, 1.0f, 1.0f);
    // One, not three: the image's earlier fill and fade tweens have already run out.
    EXPECT_EQ(Tween::KillTweensOf(*image), 1);
    TweenFade(*image, 1.0f, 1.0f);
    Destroy(object);
    world.Advance(0.1f);
    world.Advance(1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(ScreenFade, FadesInRealTimeEvenWhenPaused) {
    World world;
    ScreenFade& fade = ScreenFade::current();
    EXPECT_EQ(fade.color().a, 0.0f);
    Time::SetTimeScale(0);
    fade.FadeOut(0.5f);
    world.Advance(0.25f);
    EXPECT_NEAR(fade.color().a, 0.5f, 0.05f);
    // 0.25 + 0.3 passes the 0.5 s duration, so the fade is complete.
    world.Advance(0.3f);
    EXPECT_EQ(fade.color(), Color(0, 0, 0, 1));
    // A zero duration takes effect at once, with no Advance.
    fade.FadeIn(0);
    EXPECT_EQ(fade.color().a, 0.0f);
}

}  // namespace
}  // namespace engine
