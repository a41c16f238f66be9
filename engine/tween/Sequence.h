#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, itself a tween (loops, delay, ease — Linear by default —
// and callbacks). Tweens added to it must be fresh (not yet updated); they then belong to the sequence and
// are driven by it. Nested tweens read their start values when the timeline first reaches them.
// SetDelay on a sequence prepends an interval to its timeline. Incremental loops play as Restart. A nested
// tween whose target was destroyed kills the whole sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    // At the same time as the last tween, interval or callback added.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
