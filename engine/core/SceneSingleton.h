#pragma once
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

namespace engine {

// The one door to a scene's manager of type T (`class T : public Behaviour, public SceneSingleton<T>`):
// `T::get()` is the last T that woke and called BecomeSingleton, else the first active T found; null when
// there is none or no world. Held per world by a weak handle, so worlds never share one and a destroyed
// manager is never handed out.
template <class T>
class SceneSingleton {
public:
    static T* get() {
        if (!World::HasCurrent()) return nullptr;
        Ref<T>& held = Held();
        if (!held) held = FindObjectOfType<T>();
        return held.get();
    }

protected:
    // From Awake: this one answers from now on.
    void BecomeSingleton() { Held() = static_cast<T*>(this); }
    // From OnDestroy: the next call looks again.
    void StopBeingSingleton() {
        if (Held().get() == static_cast<T*>(this)) Held() = nullptr;
    }

private:
    struct Slot {
        Ref<T> held;
    };
    static Ref<T>& Held() { return WorldLocal<Slot>().held; }
};

}  // namespace engine
