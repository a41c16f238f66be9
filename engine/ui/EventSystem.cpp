/*
 * Turns each frame's touches into press, drag, click and drop callbacks on UI objects. Run keeps
 * one pointer state per finger id and hands it to Press, Move or Release by touch phase. Press
 * raycasts and stores the objects that take the press and the drag; Move and Release then act on
 * those, so it has to come first. A raycast lists hits topmost first, and an event climbs from the
 * first hit to the nearest object with a fitting handler.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {
namespace {

// Whether raycasts can hit this object, given the answer for its parent. A group that does not
// block switches off its whole branch until a group with ignoreParentGroups starts afresh: parent
// false and such a group set to true gives true.
bool Blocks(const GameObject& object, bool parentBlocks) {
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        if (group->ignoreParentGroups) return group->blocksRaycasts;
        return parentBlocks && group->blocksRaycasts;
    }
    return parentBlocks;
}

// Appends hits in draw order, a parent before its children. The root keeps the frame given by the
// caller, and an object without a RectTransform passes its parent's frame on unchanged.
void CollectHits(const GameObject& object, const RectTransform::Frame& parentFrame, bool blocks, bool isRoot,
                 Vector2 canvasPoint, std::vector<GameObject*>& hits) {
    if (!object.activeSelf() || object.destroyRequested()) return;
    RectTransform::Frame frame = parentFrame;
    if (!isRoot)
        if (auto* rt = object.GetComponent<RectTransform>()) frame = rt->FrameIn(parentFrame);
    blocks = Blocks(object, blocks);
    const Graphic* graphic = blocks ? object.GetComponent<Graphic>() : nullptr;
    const bool target = graphic && graphic->enabled() && graphic->raycastTarget;
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const bool masks = mask && mask->enabled();
    // Only a target or a mask asks whether the point is inside: the test inverts a matrix.
    bool inside = false;
    if (target || masks) {
        // A frame scaled to zero has no inverse and an empty rectangle has no area. Both count as
        // outside, so an enabled mask in that state also shuts out everything below it.
        const float det = glm::determinant(frame.matrix);
        const bool invertible = std::abs(det) > 1e-9f && frame.rect.width > 0 && frame.rect.height > 0;
        inside = invertible &&
                 frame.rect.Contains(Vector2(glm::inverse(frame.matrix) * glm::vec3(canvasPoint, 1.0f)));
    }
    if (target && inside) hits.push_back(const_cast<GameObject*>(&object));
    // Outside a mask nothing below it can be hit.
    if (masks && !inside) return;
    for (Transform* child : object.transform().children())
        CollectHits(child->gameObject(), frame, blocks, false, canvasPoint, hits);
}

// Returns the nearest object, from the given one up to the root, with an enabled component of the
// Handler type. Null in gives null out.
template <class Handler>
GameObject* HandlerAbove(GameObject* object) {
    for (GameObject* o = object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (const auto& component : o->components())
            if (dynamic_cast<Handler*>(component.get()) && component->enabled()) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) return;
    // Gathered before the first call, because a callback that adds a component would otherwise
    // change the list being looped over.
    std::vector<Handler*> handlers;
    for (const auto& component : object->components())
        if (auto* h = dynamic_cast<Handler*>(component.get()); h && component->enabled())
            handlers.push_back(h);
    for (Handler* h : handlers) call(*h);
}

}  // namespace

EventSystem::EventSystem() {
    // It reads the input system every frame; made now, that system already runs in this frame.
    World::Current().GetSystem<InputSystem>();
}

EventSystem& EventSystem::current() { return World::Current().GetSystem<EventSystem>(); }

float EventSystem::dragThreshold() const {
    // Scales with screen width: 10 pixels at 1080 wide, 5 at 540, and 2.5 from 270 downwards.
    return 10.0f * std::max(0.25f, static_cast<float>(World::Current().screenWidth()) / 1080.0f);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GameObject*> all;
    auto* registry = World::Current().FindSystem<UiRegistry>();
    if (!registry) return all;
    for (Canvas* canvas : registry->RootCanvasesInDrawOrder()) {
        std::vector<GameObject*> hits;
        const RectTransform::Frame root{canvas->rect(), glm::mat3(1.0f)};
        CollectHits(canvas->gameObject(), root, true, true, canvas->ScreenToCanvas(screenPoint), hits);
        all.insert(all.end(), hits.begin(), hits.end());
    }
    std::reverse(all.begin(), all.end());
    return all;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(World::Current().GetSystem<InputSystem>().mousePosition()).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Touch& t : World::Current().GetSystem<InputSystem>().touches())
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    return false;
}

EventSystem::PointerState* EventSystem::Find(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// Handlers read raw pointers while the state holds references, so this must follow a change of
// press or drag before the next callback.
void EventSystem::SyncRefs(PointerState& p) {
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

void EventSystem::Run(FrameStage, float) {
    const auto& touches = World::Current().GetSystem<InputSystem>().touches();
    for (PointerState& p : pointers_) p.alive = false;
    for (const Touch& t : touches) {
        PointerState* p = Find(t.fingerId);
        if (!p) {
            pointers_.push_back({});
            p = &pointers_.back();
            p->id = t.fingerId;
        }
        p->alive = true;
        p->data.pointerId = t.fingerId;
        p->data.delta = t.deltaPosition;
        p->data.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(*p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(*p);
                break;
            case TouchPhase::Ended:
                Release(*p, false);
                break;
            case TouchPhase::Canceled:
                Release(*p, true);
                break;
        }
    }
    // A finger that ended this frame was still in the list, so its state stays, already reset by
    // Release, until a later run no longer lists that finger.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.alive; });
}

void EventSystem::Press(PointerState& p) {
    auto hits = RaycastAll(p.data.position);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    p.data.pressPosition = p.data.position;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    GameObject* press = HandlerAbove<IPointerDownHandler>(top);
    // Lets an object that handles only clicks take the press, which Release needs to match the
    // click.
    if (!press) press = HandlerAbove<IPointerClickHandler>(top);
    p.press = press;
    p.drag = HandlerAbove<IDragHandler>(top);
    selected_ = press;
    SyncRefs(p);
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(PointerState& p) {
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        // Measured from the press point, not per frame: with a threshold of 10, moves of 6 and 5
        // pixels the same way start the drag on the second. Once dragging, the distance no longer
        // matters.
        if (glm::length(p.data.position - p.data.pressPosition) < dragThreshold()) return;
        p.data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    if (p.press.get() && p.press.get() != drag) {
        // A drag taken by another object (a scroll list under a button) cancels the press.
        Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
        p.data.eligibleForClick = false;
        p.press = nullptr;
        SyncRefs(p);
    }
    // Read again, since the callbacks above may have destroyed the dragged object.
    if (p.drag.get()) Send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(PointerState& p, bool canceled) {
    // Applies the last movement first, so a swipe that crosses the threshold in its final frame
    // still begins a drag and can cancel the press before the click test.
    Move(p);
    auto hits = RaycastAll(p.data.position);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    GameObject* press = p.press.get();
    SyncRefs(p);
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // The click needs the release to lead to the same object as the press. A drag taken by that
    // object itself leaves the click possible.
    if (!canceled && press && p.data.eligibleForClick && HandlerAbove<IPointerClickHandler>(top) == press)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging) {
        if (!canceled)
            if (GameObject* drop = HandlerAbove<IDropHandler>(top))
                Send<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(p.data); });
        // Sent after a cancel too, so a begun drag gets its end; only the click and the drop are
        // withheld.
        Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    p.press = nullptr;
    p.drag = nullptr;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    SyncRefs(p);
}

}  // namespace engine
