#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Billboard particles simulated on the CPU (headless too) and drawn as camera-facing quads with a sprite
// shape. Play/Stop/Clear act on the object's child systems as well, as effect templates expect.
class ParticleSystem final : public Component {
public:
    ENGINE_COMPONENT(ParticleSystem)
    // A copy starts without live particles and not playing (it plays on enable if `playOnAwake`), with a
    // random sequence of its own.
    ~ParticleSystem() override;

    struct Range {
        float min = 1, max = 1;
    };
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };
    enum class Shape { Sphere, Hemisphere, Cone, Box };
    enum class SimulationSpace { World, Local };

    // Main module.
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = true;
    Range startLifetime{0.8f, 1.2f};                 // seconds
    Range startSpeed{2, 5};                          // world units per second
    Range startSize{0.1f, 0.2f};                     // world units
    Range startRotation{0, 360};                     // degrees about the view axis
    Range rotationSpeed{0, 0};                       // degrees per second
    std::vector<Color> startColors{Color::White()};  // each particle picks one at random
    float gravityModifier = 0;                       // multiples of 9.81 m/s² downward
    float drag = 0;                                  // fraction of speed lost per second, 0..10
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 1000;
    // What happens to the object once the effect has finished (not looping, all particles gone).
    enum class StopAction { None, Disable, Destroy };
    StopAction stopAction = StopAction::None;

    // Emission.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;

    // Shape.
    Shape shape = Shape::Sphere;
    float radius = 0.3f;
    float angle = 25;  // cone half angle, degrees
    Vector3 boxSize{1, 1, 1};

    // Over lifetime.
    bool fadeOut = true;             // alpha to 0 over the last third of a particle's life
    float endSizeMultiplier = 1.0f;  // size at death relative to the start size
    std::string sprite = "Circle";   // UI sprite name used as the particle's shape
    bool additive = false;           // glowing blend (sparks, beams)
    bool lit = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              bool clear = false);  // stops emitting; live ones finish unless cleared
    void Clear(bool withChildren = true);
    void Emit(int count);  // thinned by the quality setting's particle share
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_->empty(); }
    int particleCount() const { return static_cast<int>(particles_->size()); }
    float time() const { return time_; }

    struct Particle {
        Vector3 position;  // world, or local with SimulationSpace::Local
        Vector3 velocity;
        Color color;
        float size;
        float rotation;
        float rotationSpeed;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Called by the engine each frame after LateUpdate with the scaled frame time.
    void Simulate(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(int count);  // exactly `count` (up to maxParticles), whatever the quality setting
    float RandomIn(Range r);
    float Random01();
    template <class Call>
    void ForTree(bool withChildren, Call call);

    // Each system, copies too, draws its own sequence.
    struct RandomState {
        uint64_t bits = NextSeed();
    };
    static uint64_t NextSeed();

    NotCopied<std::vector<Particle>> particles_;
    NotCopied<bool> playing_;
    NotCopied<bool> emitting_;
    NotCopied<float> time_;
    NotCopied<float> emitAccumulator_;
    NotCopied<size_t> nextBurst_;
    NotCopied<RandomState> random_;
    NotCopied<bool> registered_;
};

}  // namespace engine
