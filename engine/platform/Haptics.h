#pragma once
#include <deque>
#include <optional>

namespace engine {

enum class HapticType { Light, Medium, Heavy, Success, Failure };

struct HapticPulse {
    HapticType type = HapticType::Light;
    double realtime = 0;  // seconds since start-up, real time, when it was played
};

// Haptic feedback. There is no vibration motor on the desktop: each pulse is recorded for tests and the
// renderer shows the latest one as a brief visible pulse (see VisibleStrength). Pulses belong to the
// current world; without one, Play does nothing.
class Haptics {
public:
    static void Play(HapticType type);
    // The player's choice: while off, pulses are neither played nor recorded. On by default, per world.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // This world's pulses, oldest first; only the last kKeptPulses are kept.
    static const std::deque<HapticPulse>& played();
    static std::optional<HapticPulse> last();
    static void ClearRecord();

    // How strongly the latest pulse shows at real time `now`: 1 at its start for a heavy pulse, fading
    // linearly to 0 over its duration (about 0.1–0.3 s); 0 when nothing is showing.
    static float VisibleStrength(double now);
    static float Duration(HapticType type);   // seconds the visible pulse lasts
    static float Amplitude(HapticType type);  // 0..1

    static const char* Name(HapticType type);  // "Light", "Medium", "Heavy", "Success", "Failure"

    static constexpr size_t kKeptPulses = 1000;
};

}  // namespace engine
