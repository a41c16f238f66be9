/*
 * Builds a timeline by editing the sequence's record, which is looked up through the handle. The
 * editing calls return the same sequence for chaining; duration is where the next appended item
 * goes, lastInsert where a joined one does. Edits must come before the sequence starts: later, or
 * when the record is gone or not alive, they do nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {
namespace {
// Accepts null, so callers can pass Record() directly and test one result.
detail::TweenRecord* Open(detail::TweenRecord* r) {
    return r && r->state == detail::TweenState::Alive && !r->started && r->kind == detail::TweenKind::Sequence
               ? r
               : nullptr;
}
}  // namespace

Sequence Sequence::Create() {
    return Sequence(Tween::Create(detail::TweenKind::Sequence, nullptr, nullptr, {}, 0));
}

Sequence& Sequence::Append(Tween tween) {
    if (detail::TweenRecord* r = Open(Record());
        r && TweenSystem::get().Resolve(tween.index_, tween.generation_))
        TweenSystem::get().AttachChild(index_, tween.index_, r->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (detail::TweenRecord* r = Open(Record());
        r && TweenSystem::get().Resolve(tween.index_, tween.generation_))
        TweenSystem::get().AttachChild(index_, tween.index_, r->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Open(Record()) && TweenSystem::get().Resolve(tween.index_, tween.generation_))
        TweenSystem::get().AttachChild(index_, tween.index_, std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::TweenRecord* r = Open(Record())) {
        // Marks the start of the gap, so a following Join begins with the interval rather than
        // after it.
        r->lastInsert = r->duration;
        r->duration += std::max(0.0f, seconds);
    }
    return *this;
}

// Children and callbacks shift together to keep their spacing: with 2 seconds, items at 0 and 1 go
// to 2 and 3. lastInsert then points at the new interval, which starts at 0.
Sequence& Sequence::PrependInterval(float seconds) {
    detail::TweenRecord* r = Open(Record());
    if (!r) return *this;
    seconds = std::max(0.0f, seconds);
    for (detail::TweenChild& child : r->children) child.at += seconds;
    for (detail::TweenCallbackAt& callback : r->callbacks) callback.at += seconds;
    r->duration += seconds;
    r->lastInsert = 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::TweenRecord* r = Open(Record())) {
        // A callback takes no time: duration stays, so the next Append starts at the same moment.
        r->lastInsert = r->duration;
        r->callbacks.push_back({r->duration, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (detail::TweenRecord* r = Open(Record())) {
        atSeconds = std::max(0.0f, atSeconds);
        r->lastInsert = atSeconds;
        r->callbacks.push_back({atSeconds, std::move(callback)});
        // A callback past the end stretches the timeline: at 5 in a 2-second sequence, duration
        // becomes 5.
        r->duration = std::max(r->duration, atSeconds);
    }
    return *this;
}

}  // namespace engine
