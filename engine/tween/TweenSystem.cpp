/*
 * Owns a world's pool of tween records and moves them forward each frame. Run hands the frame time
 * to Advance, which spends the delay and then calls Goto; Goto places a plain tween or a whole
 * sequence at an absolute position, and a sequence in turn calls Goto on its children. Callbacks
 * may create or kill tweens during the loop, so a kill only marks the record and Compact frees it
 * afterwards. A false result from Goto, Rewind or ApplyTimeline means that a target has been
 * destroyed, and the top-level tween is then killed.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {
namespace {
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenState;

constexpr double kEndTolerance = 1e-6;  // seconds: a position this close to the end counts as the end

TweenValue Add(const TweenValue& a, const TweenValue& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
TweenValue Sub(const TweenValue& a, const TweenValue& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
TweenValue Scale(const TweenValue& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation; flipping one end when the dot product is negative takes the
    // shorter way round.
    if (cosine < 0) {
        b = -b;
        cosine = -cosine;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and normalized.
    if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    return (a * (std::sin((1 - t) * angle) / sine)) + (b * (std::sin(t * angle) / sine));
}

Quaternion Power(Quaternion q, int k) {
    Quaternion result = kIdentity;
    for (int i = 0; i < k; ++i) result = q * result;
    return result;
}

bool TargetDead(const TweenRecord& r) { return r.hasTarget && detail::ResolveHandle(r.target) == nullptr; }

float Eased(const TweenRecord& r, float u) {
    return r.hasCurve ? r.curve(u) : EaseValue(r.ease, u, r.overshoot, r.period);
}

bool Interpolates(TweenKind kind) { return kind != TweenKind::Sequence; }

// Takes effect once, at the first update after the delay, so the tween starts from the value as it
// is then. A relative end is made absolute: start 3 with end 2 gives end 5 and change 2.
void ReadStart(TweenRecord& r) {
    if (r.startRead || !Interpolates(r.kind)) return;
    r.startRead = true;
    if (r.getter) r.start = r.getter();
    if (r.kind == TweenKind::Path) return;
    if (r.kind == TweenKind::Quaternion) {
        Quaternion s = detail::Unpack<Quaternion>(r.start);
        if (r.relative) r.end = detail::Pack(s * detail::Unpack<Quaternion>(r.end));
    } else if (r.relative) {
        r.end = Add(r.start, r.end);
    }
    r.change = Sub(r.end, r.start);
}

// Finds the segment that holds legTime and eases within it, so the ease restarts in each segment.
// With points 1 at 0.1 s and -0.5 at 0.3 s, linear easing at 0.2 s gives 1 + (-1.5) * 0.5 = 0.25.
Vector3 PathOffset(const TweenRecord& r, double legTime) {
    Vector3 previous{0};
    double segmentStart = 0;
    for (size_t i = 0; i < r.path.size(); ++i) {
        const detail::TweenPathPoint& point = r.path[i];
        if (legTime <= point.endTime || i + 1 == r.path.size()) {
            double length = point.endTime - segmentStart;
            float u = length > 0 ? static_cast<float>((legTime - segmentStart) / length) : 1.0f;
            float e = Eased(r, std::clamp(u, 0.0f, 1.0f));
            return previous + (point.offset - previous) * e;
        }
        previous = point.offset;
        segmentStart = point.endTime;
    }
    return previous;
}

TweenValue Evaluate(const TweenRecord& r, int leg, double legTime) {
    const double d = r.duration;
    const bool backward = r.loopType == LoopType::Yoyo && (leg % 2 == 1);
    double t = backward ? d - legTime : legTime;
    // A tween without length has no fraction to compute and counts as finished, or as back at its
    // start on a backward leg.
    float u = d > 0 ? static_cast<float>(t * r.inverseDuration) : (backward ? 0.0f : 1.0f);
    // Incremental legs are shifted by whole changes: start 0, change 10, leg 2 at half way gives 5
    // + 20 = 25. Paths ignore this.
    const int increments = r.loopType == LoopType::Incremental ? leg : 0;
    switch (r.kind) {
        case TweenKind::Path: {
            if (d <= 0) t = backward ? 0 : d;
            return Add(r.start, detail::Pack(PathOffset(r, t)));
        }
        case TweenKind::Jump: {
            float e = Eased(r, u);
            Vector3 s = detail::Unpack<Vector3>(r.start);
            Vector3 end = detail::Unpack<Vector3>(r.end);
            Vector3 offset = detail::Unpack<Vector3>(r.change) * static_cast<float>(increments);
            float hops = e * static_cast<float>(std::max(1, r.jumps));
            float phase = hops - std::floor(hops);
            if (e >= 1) phase = 1;
            Vector3 p;
            p.x = s.x + (end.x - s.x) * e;
            p.z = s.z + (end.z - s.z) * e;
            // Each hop is a parabola that peaks at jumpPower when phase is 0.5: with 2 jumps that
            // is first at e = 0.25, where e * (2 - e) has already covered 0.4375 of the change in
            // height.
            p.y = s.y + 4 * r.jumpPower * phase * (1 - phase) + (end.y - s.y) * e * (2 - e);
            return detail::Pack(p + offset);
        }
        case TweenKind::Quaternion: {
            float e = Eased(r, u);
            Quaternion s = detail::Unpack<Quaternion>(r.start);
            Quaternion end = detail::Unpack<Quaternion>(r.end);
            Quaternion q = SlerpUnclamped(s, end, e);
            // end * inverse(s) is the rotation of one leg; it is applied once for each finished
            // leg on top of the current one.
            if (increments > 0) q = Power(end * glm::inverse(s), increments) * q;
            return detail::Pack(glm::normalize(q));
        }
        default: {
            float e = Eased(r, u);
            TweenValue v = Add(r.start, Scale(r.change, e));
            if (increments > 0) v = Add(v, Scale(r.change, static_cast<float>(increments)));
            return v;
        }
    }
}

// Total length of a nested record inside its parent's timeline.
double NestedLength(const TweenRecord& r) {
    return r.delay + static_cast<double>(r.duration) * std::max(1, r.loops);
}

// Marks a record as being updated for the scope, so that a Kill(true) from its own callbacks does not
// re-enter the update.
struct UpdatingScope {
    explicit UpdatingScope(TweenRecord& r) : record(r), was(r.updating) { r.updating = true; }
    ~UpdatingScope() { record.updating = was; }
    TweenRecord& record;
    bool was;
};

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

void Reset(TweenRecord& r) {
    uint32_t generation = r.generation;
    uint32_t index = r.index;
    std::vector<detail::TweenPathPoint> path = std::move(r.path);
    std::vector<detail::TweenChild> children = std::move(r.children);
    std::vector<detail::TweenCallbackAt> callbacks = std::move(r.callbacks);
    path.clear();
    children.clear();
    callbacks.clear();
    r = TweenRecord{};
    r.generation = generation;
    r.index = index;
    r.path = std::move(path);  // keep the capacity for the next user of the slot
    r.children = std::move(children);
    r.callbacks = std::move(callbacks);
}
}  // namespace

TweenSystem::TweenSystem() {
    // Each world's records start from other generations, so a handle kept from an earlier world reads as
    // dead instead of reaching a record of this one.
    static uint32_t worlds = 0;
    generationSeed_ = 1 + (++worlds << 16);
}
TweenSystem::~TweenSystem() = default;

// Growing the pool moves only the chunk pointers, so a reference to a record survives new
// allocations made in callbacks. The index is not range checked; Resolve does that for handles.
detail::TweenRecord& TweenSystem::At(uint32_t index) {
    return chunks_[index / kChunkSize][index % kChunkSize];
}

TweenSystem& TweenSystem::get() { return World::Current().GetSystem<TweenSystem>(); }

size_t TweenSystem::activeCount() const {
    size_t count = 0;
    for (uint32_t index : active_) {
        const TweenRecord& r = chunks_[index / kChunkSize][index % kChunkSize];
        if (r.state == TweenState::Alive && r.parent == 0) ++count;
    }
    return count;
}

// Killed records still resolve until they are freed, so callers that need a living tween must
// check the state.
detail::TweenRecord* TweenSystem::Resolve(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= poolSize()) return nullptr;
    TweenRecord& r = At(index);
    return r.generation == generation && r.state != TweenState::Free ? &r : nullptr;
}

uint32_t TweenSystem::Allocate() {
    if (free_.empty()) {
        uint32_t first = static_cast<uint32_t>(poolSize());
        chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        for (uint32_t i = 0; i < kChunkSize; ++i) {
            chunks_.back()[i].index = first + i;
            chunks_.back()[i].generation = generationSeed_;
        }
        free_.reserve(poolSize());
        active_.reserve(poolSize());
        for (uint32_t i = first + kChunkSize; i-- > first;)
            if (i != 0) free_.push_back(i);  // index 0 stays unused so that a default handle is null
    }
    uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& r = At(index);
    r.state = TweenState::Alive;
    active_.push_back(index);
    return index;
}

// Children are freed along with their sequence, before Reset empties the list. The higher
// generation makes old handles to the slot resolve to null.
void TweenSystem::Free(TweenRecord& r) {
    for (const detail::TweenChild& child : r.children) Free(At(child.index));
    const uint32_t index = r.index;
    Reset(r);
    ++r.generation;
    r.state = TweenState::Free;
    free_.push_back(index);
}

void TweenSystem::Run(FrameStage, float deltaSeconds) {
    const float unscaled = World::Current().clock().unscaledDeltaTime;
    running_ = true;
    // The count is taken once, so a tween created by a callback waits for the next frame. Indexing
    // stays valid if active_ grows meanwhile.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        TweenRecord& r = At(active_[i]);
        if (r.state != TweenState::Alive || r.parent != 0) continue;
        Advance(r, (r.realtime ? unscaled : deltaSeconds) * timeScale);
    }
    running_ = false;
    if (needsCompact_) Compact();
}

void TweenSystem::Compact() {
    needsCompact_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t index = active_[i];
        TweenRecord& r = At(index);
        // A nested tween leaves the active list but keeps its slot; freeing the sequence releases
        // it.
        if (r.parent != 0 && r.state != TweenState::Free) continue;  // driven by its sequence
        if (r.state == TweenState::Killed) {
            Free(r);
            continue;
        }
        if (r.state == TweenState::Free) continue;
        active_[kept++] = index;
    }
    active_.resize(kept);
}

void TweenSystem::Advance(TweenRecord& r, float dt) {
    if (r.paused) return;
    if (TargetDead(r)) {
        KillSilently(r);
        return;
    }
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kEndTolerance < r.delay) return;
        // The time beyond the delay is passed on: a delay of 0.5 s reached at 0.51 s starts the
        // tween at 0.01 s.
        dt = static_cast<float>(std::max(0.0, r.delayElapsed - r.delay));
        r.delayDone = true;
    }
    if (!Goto(r, r.position + dt)) {
        KillSilently(r);
        return;
    }
    if (r.complete && r.state == TweenState::Alive) KillRecord(r, false);
}

bool TweenSystem::Goto(TweenRecord& r, double position) {
    return r.kind == TweenKind::Sequence ? GotoSequence(r, position) : GotoLeaf(r, position);
}

bool TweenSystem::Start(TweenRecord& r) {
    if (r.started) return true;
    r.started = true;
    r.inverseDuration = r.duration > 0 ? 1.0 / r.duration : 0.0;
    Call(r.onStart);
    return r.state == TweenState::Alive;
}

TweenSystem::LoopPlace TweenSystem::Locate(const TweenRecord& r, double position) {
    const double d = r.duration;
    const bool finite = r.loops > 0 || d <= 0;
    LoopPlace place;
    place.loops = std::max(1, r.loops);
    // The exact end belongs to the last leg: with 3 legs of 2 s, position 5 is leg 2 at 1 s, and
    // position 6 is leg 2 at 2 s, not leg 3 at 0.
    place.atEnd = finite && (d <= 0 || position >= d * place.loops - kEndTolerance);
    if (place.atEnd) {
        place.leg = place.loops - 1;
        place.legTime = d;
        place.position = d * place.loops;
    } else {
        place.leg = std::max(0, static_cast<int>(position * r.inverseDuration));
        place.legTime = position - place.leg * d;
        place.position = position;
    }
    return place;
}

bool TweenSystem::GotoLeaf(TweenRecord& r, double position) {
    if (TargetDead(r)) return false;
    UpdatingScope scope(r);
    // The start value is read before onStart runs, so a change made by that callback does not
    // shift it.
    ReadStart(r);
    if (!Start(r)) return true;
    const auto [leg, legTime, loops, atEnd, placed] = Locate(r, position);
    r.position = placed;
    if (r.setter) r.setter(Evaluate(r, leg, legTime));
    if (r.hasOnUpdate) r.onUpdate();
    if (r.state != TweenState::Alive) return true;
    const int completed = atEnd ? loops : leg;
    // A long frame can pass several legs, and each one gets its own call: going from 1 finished
    // leg to 4 makes three.
    for (int step = r.completedLoops; step < completed && r.state == TweenState::Alive; ++step)
        Call(r.onStepComplete);
    r.completedLoops = completed;
    if (!atEnd) {
        // Moving back from the end, as a sequence may do, lets onComplete fire again later.
        r.complete = false;
    } else if (!r.complete && r.state == TweenState::Alive) {
        r.complete = true;
        Call(r.onComplete);
    }
    return true;
}

bool TweenSystem::Rewind(TweenRecord& r) {
    // Later children are undone first, so when two drive the same value the start of the one added
    // earlier is written last. A child that never started has nothing to restore.
    for (size_t i = r.children.size(); i-- > 0;) {
        TweenRecord& child = At(r.children[i].index);
        if (!child.started) continue;
        if (child.kind == TweenKind::Sequence && !Rewind(child)) return false;
        if (!Goto(child, 0)) return false;
        // A child of zero length is at its end even at position 0, so the flags are cleared after
        // Goto.
        child.complete = false;
        child.completedLoops = 0;
        child.leg = 0;
    }
    // Below zero, so that a callback at time 0 counts as crossed in the next leg.
    r.prevTimeline = -1;
    return true;
}

bool TweenSystem::ApplyTimeline(TweenRecord& r, double timeline) {
    const bool forward = timeline >= r.prevTimeline;
    const size_t n = r.children.size();
    for (size_t k = 0; k < n; ++k) {
        const detail::TweenChild& entry = r.children[forward ? k : n - 1 - k];
        TweenRecord& child = At(entry.index);
        const double local = timeline - entry.at;
        const double length = static_cast<double>(child.duration) * std::max(1, child.loops);
        if (local + kEndTolerance < child.delay) {
            // Before its own start a child is put back to its first value, once; after that it is
            // at rest and is left alone, so it does not overwrite others.
            if (!child.started || (child.position == 0 && !child.complete))
                continue;  // not reached, or at rest
            if (child.kind == TweenKind::Sequence && !Rewind(child)) return false;
            if (!Goto(child, 0)) return false;
            continue;
        }
        const double childPosition = std::clamp(local - child.delay, 0.0, length);
        if (child.complete && childPosition >= length) continue;  // already holds its end value
        if (!Goto(child, childPosition)) return false;
        if (r.state != TweenState::Alive) return true;
    }
    for (size_t k = 0; k < r.callbacks.size() && r.state == TweenState::Alive; ++k) {
        double at = r.callbacks[k].at;
        // The earlier time is excluded and the new one included, so a callback at 1.0 fires on the
        // step from 0.98 to 1.01 and not again on the next.
        bool crossed = forward ? (r.prevTimeline + kEndTolerance < at && at <= timeline + kEndTolerance)
                               : (timeline - kEndTolerance <= at && at < r.prevTimeline - kEndTolerance);
        if (crossed) Call(r.callbacks[k].callback);
    }
    r.prevTimeline = timeline;
    return true;
}

bool TweenSystem::GotoSequence(TweenRecord& r, double position) {
    if (TargetDead(r)) return false;
    UpdatingScope scope(r);
    if (!Start(r)) return true;
    const double d = r.duration;
    const auto [leg, legTime, loops, atEnd, placed] = Locate(r, position);
    const bool yoyo = r.loopType == LoopType::Yoyo;
    if (leg > r.leg) {
        // Finish the leg the timeline was in, then enter the new one.
        bool wasBackward = yoyo && (r.leg % 2 == 1);
        // Legs jumped over in one step are not played out: the old leg is finished, each passed
        // leg gets its onStepComplete call, and play continues in the new leg.
        if (!ApplyTimeline(r, wasBackward ? 0.0 : d)) return false;
        for (int step = r.leg; step < leg && r.state == TweenState::Alive; ++step) {
            ++r.completedLoops;
            Call(r.onStepComplete);
        }
        if (r.state != TweenState::Alive) return true;
        if (!yoyo) {
            if (!Rewind(r)) return false;
        } else {
            // The turning point was reached by the previous leg, so a callback exactly there does
            // not fire again.
            r.prevTimeline = (leg % 2 == 1) ? d : 0.0;
        }
        r.leg = leg;
    } else if (leg < r.leg) {
        if (!Rewind(r)) return false;
        r.leg = leg;
        r.completedLoops = leg;
    }
    const bool backward = yoyo && (leg % 2 == 1);
    const double t = backward ? d - legTime : legTime;
    // Linear keeps the timeline in double precision, so callbacks land on the frame they are due.
    const bool linear = r.ease == Ease::Linear && !r.hasCurve;
    const double timeline = d <= 0   ? 0.0
                            : linear ? t
                                     : Eased(r, static_cast<float>(t * r.inverseDuration)) * d;
    r.position = placed;
    if (!ApplyTimeline(r, timeline)) return false;
    if (r.state != TweenState::Alive) return true;
    if (r.hasOnUpdate) r.onUpdate();
    if (atEnd && !r.complete && r.state == TweenState::Alive) {
        // Locate keeps the leg below loops, so the last leg is counted here and not in the block
        // above.
        r.completedLoops = loops;
        Call(r.onStepComplete);
        r.complete = true;
        Call(r.onComplete);
    }
    return true;
}

// Fires onKill but never onComplete. The state changes first, so a Kill from inside onKill returns
// at once; children of a sequence get no onKill call of their own.
void TweenSystem::KillSilently(TweenRecord& r) {
    if (r.state != TweenState::Alive) return;
    r.state = TweenState::Killed;
    needsCompact_ = true;
    Call(r.onKill);
}

void TweenSystem::KillRecord(TweenRecord& r, bool complete) {
    if (r.state != TweenState::Alive) return;
    if (r.parent != 0) {
        Log::Warning("Tween: a tween inside a sequence is controlled through its sequence");
        return;
    }
    // From inside its own callbacks the tween is only killed: its update is already under way.
    if (complete && r.loops > 0 && !r.complete && !r.updating) {
        if (TargetDead(r)) {
            KillSilently(r);
            return;
        }
        // A pending delay is skipped. Goto then runs the remaining callbacks up to onComplete; 4
        // legs of 0.5 s end at 2.
        r.delayDone = true;
        const double end = static_cast<double>(r.duration) * r.loops;
        if (!Goto(r, end)) {
            KillSilently(r);
            return;
        }
    }
    KillSilently(r);
}

int TweenSystem::KillMatching(const ObjectHandle* target, bool complete) {
    int count = 0;
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        TweenRecord& r = At(active_[i]);
        if (r.state != TweenState::Alive || r.parent != 0) continue;
        if (target && !(r.hasTarget && r.target == *target)) continue;
        KillRecord(r, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::AnyMatching(const ObjectHandle& target) {
    for (uint32_t index : active_) {
        const TweenRecord& r = At(index);
        if (r.state == TweenState::Alive && r.parent == 0 && r.hasTarget && r.target == target) return true;
    }
    return false;
}

bool TweenSystem::AttachChild(uint32_t sequence, uint32_t child, double at) {
    TweenRecord& s = At(sequence);
    TweenRecord& c = At(child);
    if (sequence == child || c.parent != 0 || c.started || c.delayElapsed > 0 ||
        c.state != TweenState::Alive || s.started || s.state != TweenState::Alive) {
        Log::Warning("Sequence: only a fresh tween can be added to a sequence that has not started");
        return false;
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop for ever; it plays once");
        c.loops = 1;
    }
    c.parent = sequence;
    needsCompact_ = true;
    s.children.push_back({child, at});
    s.lastInsert = at;
    // A child at 1 s with a delay of 0.5 s and 3 legs of 2 s needs 7.5 s. The length is taken from
    // its settings as they are now, so they must be set before it is added.
    s.duration = static_cast<float>(std::max<double>(s.duration, at + NestedLength(c)));
    return true;
}

}  // namespace engine
