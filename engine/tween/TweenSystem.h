#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
struct TweenRecord;
}

// Advances every tween of the world once per frame, after Update and before routines: normal tweens by the
// scaled frame time, real-time ones by the unscaled time, both times `timeScale`. Tween records are pooled,
// so a frame without new tweens allocates nothing.
class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    static std::vector<FrameStage> Stages() { return {FrameStage::Tweens}; }
    // The system of the current world (made on first use).
    static TweenSystem& get();

    void Run(FrameStage stage, float deltaSeconds) override;

    // Speed factor on every tween; 1 = normal.
    float timeScale = 1.0f;
    size_t activeCount() const;  // live top-level tweens and sequences
    size_t poolSize() const { return chunks_.size() * kChunkSize; }

private:
    // The records are reached only through the handles.
    friend class Tween;
    friend class Sequence;
    detail::TweenRecord* Resolve(uint32_t index, uint32_t generation);
    uint32_t Allocate();
    detail::TweenRecord& At(uint32_t index);
    void KillRecord(detail::TweenRecord& record, bool complete);
    int KillMatching(const ObjectHandle* target, bool complete);
    bool AnyMatching(const ObjectHandle& target);
    bool AttachChild(uint32_t sequence, uint32_t child, double at);

    static constexpr uint32_t kChunkSize = 256;  // records per pool chunk; chunks never move
    void Advance(detail::TweenRecord& record, float deltaSeconds);
    bool Goto(detail::TweenRecord& record, double position);
    // Where a position falls in a tween's loops; a position at or past the end of finite loops is the end.
    struct LoopPlace {
        int leg = 0;         // the loop the position is in
        double legTime = 0;  // seconds into that loop
        int loops = 1;       // loop count, at least 1 (infinite loops count as 1 here)
        bool atEnd = false;
        double position = 0;  // the position, clamped to the end
    };
    // Marks the record started and calls its start callback once; false when that callback killed it.
    bool Start(detail::TweenRecord& record);
    static LoopPlace Locate(const detail::TweenRecord& record, double position);
    bool GotoLeaf(detail::TweenRecord& record, double position);
    bool GotoSequence(detail::TweenRecord& record, double position);
    bool ApplyTimeline(detail::TweenRecord& record, double timeline);
    bool Rewind(detail::TweenRecord& record);
    void KillSilently(detail::TweenRecord& record);
    void Free(detail::TweenRecord& record);
    void Compact();

    std::vector<std::unique_ptr<detail::TweenRecord[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // creation order; may hold killed and nested records until compacted
    bool running_ = false;
    bool needsCompact_ = false;  // killed or nested records wait in active_
    // Generation of a new chunk's records; each world starts from its own, so a handle kept from an
    // earlier world reads as dead.
    uint32_t generationSeed_ = 1;
};

}  // namespace engine
