/*
 * Runs a world: it steps the clock and the frame stages, delivers lifecycle calls to components
 * and carries out destroys at the end of a frame. Enabling a behaviour enters it in a list for
 * each hook it has and queues its first Start; the passes over those lists call only started
 * behaviours. Disabling leaves a null in the list rather than moving the rest, because callbacks
 * may disable others while a pass runs. Destroy merely queues a handle, and EndOfFrame resolves
 * those that are due. Unloading a scene tells its objects first, then the systems.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
World* current = nullptr;
// Seconds; summed float frame times drift by more than 1e-9, so a delay of exactly n frames would
// otherwise land one frame late (the same tolerance as the routines' waits).
constexpr double kDueTolerance = 1e-6;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

World::World(WorldOptions options) : options_(options), wallClockStart_(WallSeconds()) {
    // Worlds nest like a stack: the newest is current and its destructor brings back the one
    // before, so they must be destroyed in reverse order of creation.
    previous_ = current;
    current = this;
    templates_ = std::make_unique<Scene>("Templates", -1, false);
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i]) systems_[i]->OnWorldClosing();
    // The scenes are told while the manager is still reachable: OnDestroy may create objects.
    scenes_->UnloadAll();
    scenes_.reset();
    templates_.reset();
    // Systems go last, after every component that might still unregister from them.
    while (!systems_.empty()) systems_.pop_back();
    current = previous_;
}

World& World::Current() {
    assert(current && "no engine::World exists");
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

size_t World::NextSystemId() {
    static size_t next = 0;
    return next++;
}

// A new entry goes after those of equal order: with orders 0, 0, 5, another 0 lands at index 2.
// The stage lists hold plain pointers, which stay valid because systems_ owns the system until the
// world closes.
void World::AddSystem(size_t id, std::unique_ptr<WorldSystem> system, const std::vector<StageSlot>& stages) {
    for (const StageSlot& slot : stages) {
        StageSystems& stage = stageSystems_[static_cast<int>(slot.stage)];
        auto at = std::upper_bound(stage.members.begin(), stage.members.end(), slot.order,
                                   [](int order, const auto& member) { return order < member.first; });
        // Made while its stage runs: one placed before the running system waits for the next frame.
        if (stage.running != SIZE_MAX && at - stage.members.begin() <= static_cast<ptrdiff_t>(stage.running))
            ++stage.running;
        stage.members.insert(at, {slot.order, system.get()});
    }
    systems_[id] = std::move(system);
}

void World::RunStage(FrameStage stage, float deltaSeconds) {
    StageSystems& systems = stageSystems_[static_cast<int>(stage)];
    // The size is read again on each turn, so a system made during the stage and placed after the
    // running one still runs this frame. The index is a member so that AddSystem can shift it.
    for (systems.running = 0; systems.running < systems.members.size(); ++systems.running)
        systems.members[systems.running].second->Run(stage, deltaSeconds);
    systems.running = SIZE_MAX;
}

void World::SetScreenSize(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    ForEachBehaviour(kApplicationPause, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

double World::RealtimeNow() const {
    return options_.wallClock ? WallSeconds() - wallClockStart_ : clock_.realtime;
}

void World::CompactBehaviours(Hook hook) {
    HookList& list = hookLists_[hook];
    std::erase(list.members, nullptr);
    // DeliverDisable finds an entry by this slot, so the slots must follow the move.
    for (size_t i = 0; i < list.members.size(); ++i) list.members[i]->frameSlots_.get()[hook] = static_cast<int>(i);
    list.hasGaps = false;
}

template <class Call>
void World::ForEachBehaviour(Hook hook, Call call) {
    HookList& list = hookLists_[hook];
    // Entries may move only when no pass is running at all, as an outer pass holds its index into
    // a list.
    if (behaviourPassDepth_ == 0 && list.hasGaps) CompactBehaviours(hook);
    ++behaviourPassDepth_;
    // Behaviours enabled during the pass join at the end and wait for the next one.
    for (size_t i = 0, n = list.members.size(); i < n; ++i) {
        Behaviour* behaviour = list.members[i];
        // Null marks a behaviour that left during the pass. One enabled but not yet started is
        // passed over too, so its Start comes before its first hook.
        if (behaviour && behaviour->started_) call(*behaviour);
    }
    if (--behaviourPassDepth_ == 0 && list.hasGaps) CompactBehaviours(hook);
}

void World::Step(float frameSeconds) {
    Clock& c = clock_;
    ++c.frameCount;
    // At time scale 1, a frame of 1 s counts as 1/3 s in both scaled and unscaled time, but the
    // headless real time below takes the full 1 s.
    c.unscaledDeltaTime = std::min(frameSeconds, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;
    c.realtime = options_.wallClock ? WallSeconds() - wallClockStart_ : c.realtime + frameSeconds;

    RunStage(FrameStage::Input, c.unscaledDeltaTime);
    // Start comes before a behaviour's first FixedUpdate; the second call further down serves
    // those enabled during the fixed steps, before their first Update.
    RunPendingStarts();

    c.fixedAccumulator += c.deltaTime;
    // A 0.05 s frame runs two steps of 0.02 s and carries 0.01 s over. The small tolerance keeps
    // rounding from putting a due step off to the next frame. At time scale 0 nothing accrues, so
    // the fixed steps stop while Update goes on.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && c.fixedDeltaTime > 0) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        // While this is set, Time::deltaTime and Time::time return the fixed values, for the
        // callbacks and the physics systems alike.
        c.inFixedStep = true;
        ForEachBehaviour(kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        RunStage(FrameStage::Physics, c.fixedDeltaTime);
        c.inFixedStep = false;
    }

    RunPendingStarts();
    ForEachBehaviour(kUpdate, [](Behaviour& b) { b.Update(); });
    RunStage(FrameStage::Tweens, c.deltaTime);
    RunStage(FrameStage::Routines, c.deltaTime);
    RunStage(FrameStage::Navigation, c.deltaTime);
    ForEachBehaviour(kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    RunStage(FrameStage::Animation, c.deltaTime);
    EndOfFrame();
    RunStage(FrameStage::FrameEnd, c.unscaledDeltaTime);
    RunStage(FrameStage::Render, c.unscaledDeltaTime);
}

void World::Advance(float seconds, float frameSeconds) {
    // Whole frames only: 0.05 s in frames of 0.02 s takes three. The loop needs frameSeconds above
    // zero to end.
    for (double passed = 0; passed + 1e-9 < seconds; passed += frameSeconds) Step(frameSeconds);
}

void World::RunPendingStarts() {
    // A Start may enable more behaviours; they start in the same pass.
    for (size_t guard = 0; !pendingStarts_.empty() && guard < 64; ++guard) {
        std::vector<Behaviour*> batch;
        // Swapped out, because Start may push onto pendingStarts_ while the batch is walked. After
        // 64 rounds the rest waits for the next call.
        batch.swap(pendingStarts_);
        for (Behaviour* behaviour : batch) {
            // Disabling during the batch clears startPending_, and enabling again queues a second
            // entry; whichever is met first starts the behaviour and the other finds the flag
            // cleared.
            if (!behaviour || !behaviour->startPending_) continue;
            behaviour->startPending_ = false;
            if (!behaviour->enableDelivered_ || behaviour->started_) continue;
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
}

void World::DeliverEnable(Component& component) {
    component.enableDelivered_ = true;
    if (auto* behaviour = component.AsBehaviour()) {
        if (!behaviour->hooksRead_) {
            behaviour->hooksRead_ = true;
            behaviour->hooks_ = behaviour->frameHooks();
            // A subclass without its own ENGINE_COMPONENT line hides its hooks: visit it in every stage.
            if (*behaviour->hooks_->type != typeid(*behaviour))
                behaviour->hooks_ = detail::FrameHooks{behaviour->hooks_->type, true, true, true, true};
        }
        const bool wants[kHookCount] = {behaviour->hooks_->fixedUpdate, behaviour->hooks_->update,
                                        behaviour->hooks_->lateUpdate, behaviour->hooks_->applicationPause};
        for (int hook = 0; hook < kHookCount; ++hook) {
            if (!wants[hook]) continue;
            std::vector<Behaviour*>& members = hookLists_[hook].members;
            behaviour->frameSlots_.get()[hook] = static_cast<int>(members.size());
            members.push_back(behaviour);
        }
        if (!behaviour->started_ && !behaviour->startPending_) {
            behaviour->startPending_ = true;
            pendingStarts_.push_back(behaviour);
        }
    }
    // Called last, once lists and flags are in place, so an OnEnable that disables the component
    // finds them ready to undo.
    component.OnEnable();
}

void World::DeliverDisable(Component& component) {
    component.enableDelivered_ = false;
    if (auto* behaviour = component.AsBehaviour()) {
        for (int hook = 0; hook < kHookCount; ++hook) {
            int& slot = behaviour->frameSlots_.get()[hook];
            if (slot < 0) continue;
            // Nulled, not erased: a running pass keeps its index, and the other behaviours' slots
            // stay right.
            hookLists_[hook].members[slot] = nullptr;
            slot = -1;
            // Compacted once before the next pass: compacting here made destroying n behaviours O(n²).
            hookLists_[hook].hasGaps = true;
        }
        if (behaviour->startPending_) {
            behaviour->startPending_ = false;
            std::replace(pendingStarts_.begin(), pendingStarts_.end(), behaviour,
                         static_cast<Behaviour*>(nullptr));
        }
    }
    component.OnDisable();
}

void World::ActivateTree(GameObject& object) {
    // Objects in a scene that isn't live, such as the templates, get no Awake or OnEnable.
    if (!object.scene_ || !object.scene_->live() || object.destroyRequested_) return;
    // Walked by index, as Awake and OnEnable may add components. Each component is awoken and
    // enabled before the next one, and the walk stops once a callback has deactivated the object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.destroyRequested_) continue;
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
            if (!object.activeInHierarchy()) return;  // Awake deactivated it
        }
        if (component.enabled_ && !component.enableDelivered_) DeliverEnable(component);
        if (!object.activeInHierarchy()) return;
    }
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        GameObject& childObject = child->gameObject();
        if (childObject.activeSelf_ && child->parent() == &object.transform()) ActivateTree(childObject);
    }
}

void World::DeactivateTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Done whether or not the behaviour is enabled: DeliverDisable doesn't stop its work in
        // the systems, so this must.
        if (auto* behaviour = component.AsBehaviour()) StopBehaviourWork(*behaviour);
        if (component.enableDelivered_) DeliverDisable(component);
    }
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (child->gameObject().activeSelf_) DeactivateTree(child->gameObject());
    }
}

void World::StopBehaviourWork(Behaviour& behaviour) {
    for (size_t i = 0; i < behaviourWatchers_.size(); ++i)
        behaviourWatchers_[i]->OnBehaviourStopped(behaviour);
}

void World::RequestDestroy(Object& object, float delaySeconds) {
    // A handle is kept instead of a pointer, so EndOfFrame can skip an object that has gone
    // meanwhile. The due time is in scaled time: with the time scale at 0 a delayed destroy waits.
    pendingDestroys_.push_back(
        {object.handle().index, object.handle().generation, clock_.time + std::max(0.0f, delaySeconds)});
}

void World::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->destroyRequested_) return;
        bool live = gameObject->scene_ && gameObject->scene_->live();
        if (live && gameObject->activeInHierarchy()) DeactivateTree(*gameObject);
        std::vector<GameObject*> tree;
        CollectTree(*gameObject, tree);
        // The whole tree is marked before the first OnDestroy of the loop below, so ActivateTree
        // refuses its members from then on.
        for (GameObject* member : tree) member->destroyRequested_ = true;
        for (GameObject* member : tree) {
            for (size_t i = 0; i < member->components_.size(); ++i) {
                Component& component = *member->components_[i];
                if (auto* behaviour = component.AsBehaviour()) StopBehaviourWork(*behaviour);
                if (component.awoken_ && !component.destroyRequested_) {
                    component.destroyRequested_ = true;
                    component.OnDestroy();
                }
            }
        }
        gameObject->transform_->DetachFromParent();
        return;
    }
    auto* component = dynamic_cast<Component*>(&object);
    if (!component) {
        Log::Warning("Destroy: '" + object.name + "' is neither a game object nor a component");
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
        return;
    }
    if (component->destroyRequested_) return;
    if (auto* behaviour = component->AsBehaviour()) StopBehaviourWork(*behaviour);
    if (component->enableDelivered_) DeliverDisable(*component);
    component->destroyRequested_ = true;
    if (component->awoken_) component->OnDestroy();
    GameObject& holder = *component->gameObject_;
    auto& owned = holder.components_;
    // Looked up only now, because OnDisable and OnDestroy may have changed the list.
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& c) { return c.get() == component; });
    if (it == owned.end()) return;
    if (holder.scene_) holder.scene_->NoteComponentRemoved(holder, *component);
    owned.erase(it);
}

void World::EndOfFrame() {
    // Destroys requested by OnDestroy run in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<PendingDestroy> due;
        // Due entries are moved out before they are carried out, because OnDestroy may add to
        // pendingDestroys_. With no delay the due time is the present, so a destroy asked for in
        // Update happens in the same frame.
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            if (p.dueTime > clock_.time + kDueTolerance) return false;
            due.push_back(p);
            return true;
        });
        if (due.empty()) break;
        for (const PendingDestroy& p : due)
            if (Object* object = detail::ResolveHandle({p.index, p.generation})) DestroyNow(*object);
        scenes_->ForEachLiveScene([](Scene& scene) { scene.EraseDestroyed(); });
        templates_->EraseDestroyed();
    }
    scenes_->ProcessPendingLoads();
}

void World::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->activeSelf_) DeactivateTree(*root);
    // OnDisable and OnDestroy may create objects in this very scene (effects left behind): they are
    // visited too, by index, and are switched off before the scene frees them.
    for (size_t k = 0; k < scene.objects().size(); ++k) {
        GameObject* object = scene.objects()[k].get();
        object->destroyRequested_ = true;
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (auto* behaviour = component.AsBehaviour()) StopBehaviourWork(*behaviour);
            if (component.enableDelivered_) DeliverDisable(component);
            if (component.awoken_ && !component.destroyRequested_) {
                component.destroyRequested_ = true;
                component.OnDestroy();
            }
        }
    }
    // The systems hear of it after the objects, whose callbacks above may still have used them.
    for (auto& system : systems_)
        if (system) system->OnSceneUnloading(scene);
}

void Destroy(Object* object, float delaySeconds) {
    // Null is ignored; the object lives on until EndOfFrame even with no delay.
    if (object) World::Current().RequestDestroy(*object, delaySeconds);
}

}  // namespace engine
