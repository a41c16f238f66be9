/*
 * Keeps a short history of pulses in a system of the current world and works out how strongly the
 * newest one shows. Play appends to the record, and the queries read it without needing one: with
 * no world or no record they answer enabled and empty. The visible strength is computed from the
 * time passed in, so nothing has to be updated per frame.
 */
#include "engine/platform/Haptics.h"

#include <array>

#include "engine/core/World.h"

namespace engine {
namespace {

// The pulses of one world; it runs at no stage.
class HapticsRecord : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {}; }
    void Run(FrameStage, float) override {}
    std::deque<HapticPulse> pulses;
    bool enabled = true;
};

// Static, so that played() can return a reference even when there is no record.
const std::deque<HapticPulse>& Empty() {
    static const std::deque<HapticPulse> empty;
    return empty;
}

struct Look {
    float amplitude;
    float duration;
};
// Indexed by HapticType, so the rows follow the enum's order; a new type needs a row here and a
// name in Name.
constexpr std::array<Look, 5> kLooks{
    {{0.35f, 0.10f}, {0.6f, 0.15f}, {1.0f, 0.2f}, {0.8f, 0.3f}, {0.8f, 0.3f}}};

}  // namespace

void Haptics::Play(HapticType type) {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    HapticsRecord& record = world.GetSystem<HapticsRecord>();
    if (!record.enabled) return;
    auto& pulses = record.pulses;
    pulses.push_back({type, world.RealtimeNow()});
    // The 1001st pulse pushes out the oldest.
    if (pulses.size() > kKeptPulses) pulses.pop_front();
}

void Haptics::SetEnabled(bool enabled) {
    if (World::HasCurrent()) World::Current().GetSystem<HapticsRecord>().enabled = enabled;
}

bool Haptics::enabled() {
    if (!World::HasCurrent()) return true;
    const auto* record = World::Current().FindSystem<HapticsRecord>();
    return !record || record->enabled;
}

const std::deque<HapticPulse>& Haptics::played() {
    if (!World::HasCurrent()) return Empty();
    auto* record = World::Current().FindSystem<HapticsRecord>();
    return record ? record->pulses : Empty();
}

std::optional<HapticPulse> Haptics::last() {
    const auto& pulses = played();
    if (pulses.empty()) return std::nullopt;
    return pulses.back();
}

void Haptics::ClearRecord() {
    if (!World::HasCurrent()) return;
    // This also ends a pulse still showing, since VisibleStrength reads the same record.
    if (auto* record = World::Current().FindSystem<HapticsRecord>()) record->pulses.clear();
}

float Haptics::Duration(HapticType type) { return kLooks[static_cast<size_t>(type)].duration; }
float Haptics::Amplitude(HapticType type) { return kLooks[static_cast<size_t>(type)].amplitude; }

// Only the newest pulse counts, so a light one replaces a heavy one still fading. A medium pulse
// (0.6 for 0.15 s) shows 0.6 * (1 - 0.05 / 0.15) = 0.4 after 0.05 s. A `now` before the pulse
// gives 0.
float Haptics::VisibleStrength(double now) {
    const auto pulse = last();
    if (!pulse) return 0;
    const double age = now - pulse->realtime;
    const float duration = Duration(pulse->type);
    if (age < 0 || age >= duration) return 0;
    return Amplitude(pulse->type) * static_cast<float>(1 - age / duration);
}

const char* Haptics::Name(HapticType type) {
    static constexpr std::array<const char*, 5> names{"Light", "Medium", "Heavy", "Success", "Failure"};
    return names[static_cast<size_t>(type)];
}

}  // namespace engine
