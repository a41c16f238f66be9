/*
 * Turns the first touch into joystick input. While time runs, Update works out whether the finger
 * has been held still, then decides who owns the touch: a widget, a target under the finger, or
 * the joystick. A drag feeds the joystick widget until release, pause or disabling ends it and the
 * container goes back to its resting place. Awake hides the container until InitJoystick shows it.
 */
#include "game/screens/QuenbyJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

uint32_t TapTargetLayers() { return engine::Layers::GetMask({"Enemy", "Destroyable"}); }

}  // namespace

void QuenbyJoystick::Awake() {
    if (jsContainer) jsContainer->gameObject().SetActive(false);
}

void QuenbyJoystick::InitJoystick() {
    if (!engine::Wired(*this, "jsContainer", jsContainer)) return;
    jsContainer->gameObject().SetActive(true);
    SetDefaultPos();
}

void QuenbyJoystick::SetDefaultPos() {
    if (!engine::Wired(*this, "jsContainer", jsContainer)) return;
    const engine::World& world = engine::World::Current();
    // On a 1080 × 1920 screen with the default 5.2 this is x 540 and y about 369.
    if (auto* rect = jsContainer->gameObject().GetComponent<engine::RectTransform>())
        rect->SetPosition({world.screenWidth() * 0.5f, world.screenHeight() / defaultPosHeight});
}

void QuenbyJoystick::OnDisable() {
    // Whatever was held goes home with it, and the creature stops.
    if (dragging && joystick) joystick->OnCustomEndDrag();
    dragging = false;
    isOverObject = false;
    SetDefaultPos();
}

// Movement restarts the clock but does not rule out a long press: with 0.2 seconds asked, a finger
// that goes down at 1.0, last moves at 1.3 and then stays still counts from about 1.5.
bool QuenbyJoystick::CheckTouchHold(float holdSeconds) {
    if (engine::Input::touchCount() == 0) return longPress;
    touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        newTouch = true;
        touchTime = Now();
    } else if (touch.phase != engine::TouchPhase::Stationary) {
        touchTime = Now();
        longPress = false;
    } else if (newTouch && Now() - touchTime >= holdSeconds) {
        // Used up here, so a touch gives one long press and the next needs a new Began.
        newTouch = false;
        longPress = true;
    }
    return longPress;
}

bool QuenbyJoystick::FingerOnTarget() const {
    const engine::Camera* view = camera.get();
    if (!view)
        if (const GameManager* gameManager = GameManager::get()) view = gameManager->mainCamera.get();
    // Without a camera nothing counts as a target, so the touch can go to the joystick.
    if (!view) return false;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Ray ray = view->ScreenPointToRay({pointer.x, pointer.y, 0});
    return engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, TapTargetLayers());
}

void QuenbyJoystick::Update() {
    if (engine::Time::timeScale() == 0) {
        // Paused: the creature stands still however the finger moves, and a held drag ends.
        if (dragging) EndDrag();
        return;
    }
    // Cleared on each pass, so `held` is true just in the frame in which the hold completes.
    longPress = false;
    const bool held = CheckTouchHold(holdTime);
    if (engine::Input::touchCount() > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        // Two ways in: a new touch, or one left to a target that has now been held long enough.
        if (first.phase == engine::TouchPhase::Began || (isOverObject && held)) {
            if (engine::EventSystem::current().IsPointerOverGameObject(first.fingerId)) {
                // A widget's touch: not the joystick's.
            } else if (FingerOnTarget() && !isOverObject) {
                isOverObject = true;  // the touch belongs to target selection, for now
                // Leaving now keeps the joystick out of this frame. Once the hold completes, the
                // set isOverObject makes the check above fail, and the drag begins although the
                // finger is still on the target.
                return;
            } else {
                isOverObject = false;
                if (jsContainer) {
                    if (auto* rect = jsContainer->gameObject().GetComponent<engine::RectTransform>())
                        rect->SetPosition(engine::Input::mousePosition());
                }
                if (joystick) joystick->Initialize();
                dragging = true;
                OnDragBegan.Invoke();
            }
        }
    }
    if (dragging && joystick) joystick->OnCustomDrag();
    // A finger that ends without a release of the pointer (a cancelled touch) ends the drag all the same.
    const bool released = engine::Input::GetMouseButtonUp(0) ||
                          (dragging && engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0));
    // This also runs for a release without a drag, which clears isOverObject after a short tap on
    // a target.
    if (released) EndDrag();
}

void QuenbyJoystick::EndDrag() {
    // The widget hears of the end only if a drag was on, since a plain tap comes through here as
    // well.
    if (dragging && joystick) joystick->OnCustomEndDrag();
    isOverObject = false;
    dragging = false;
    touchTime = Now();
    longPress = false;
    StartCoroutine(SetDefaultPosNextFrame());
}

engine::Routine QuenbyJoystick::SetDefaultPosNextFrame() {
    SetDefaultPos();
    co_await engine::NextFrame();
}

}  // namespace game
