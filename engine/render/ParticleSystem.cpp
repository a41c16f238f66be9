/*
 * Runs billboard particles on the CPU: it emits them, moves them, ages them and answers where each
 * is and how it looks. Play and Stop only set flags and clocks; Simulate does the work, ageing
 * live particles first, then firing bursts through Emit and the steady rate through Spawn.
 * Enabling a system puts it in the current world's RenderRegistry, and disabling or destroying it
 * takes it out. Random choices come from the system's own generator, seeded from a per-world
 * sequence.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
// The seeds of a world's particle systems: a sequence of its own, started from the run's seed, so that a run
// with that seed shows the same effects whatever ran before it in the process, and effects take nothing from
// the game's random numbers.
struct ParticleSeeds {
    bool started = false;
    uint64_t last = 0;
};
}  // namespace

uint64_t ParticleSystem::NextSeed() {
    constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;  // odd, so steps from any start visit every value
    // With no current world there is no sequence to advance, so systems made then start from the
    // same seed.
    if (!World::HasCurrent()) return kStep;
    ParticleSeeds& seeds = WorldLocal<ParticleSeeds>();
    if (!seeds.started) {
        seeds.last = Random::seed() * kStep;
        seeds.started = true;
    }
    seeds.last += kStep;
    return seeds.last != 0 ? seeds.last : kStep;  // xorshift needs a state other than 0
}

ParticleSystem::~ParticleSystem() {
    // The flag is still set only if OnDisable has not run since the last OnEnable.
    if (registered_ && World::HasCurrent())
        if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    World::Current().GetSystem<RenderRegistry>().Add(this);
    registered_ = true;
    if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
    registered_ = false;
}

// A xorshift step; its top 24 bits become a float from 0 to 1, both ends included, so callers that
// index with it must clamp.
float ParticleSystem::Random01() {
    uint64_t& bits = random_->bits;
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    return static_cast<float>((bits >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ParticleSystem::RandomIn(Range r) { return r.min + (r.max - r.min) * Random01(); }

template <class Call>
void ParticleSystem::ForTree(bool withChildren, Call call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) call(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        // A system already emitting keeps its clock; one that was stopped restarts its cycle and
        // bursts, and its live particles stay.
        if (!s.playing_ || !s.emitting_) {
            s.time_ = 0;
            s.nextBurst_ = 0;
            s.emitAccumulator_ = 0;
        }
        s.playing_ = true;
        s.emitting_ = true;
    });
}

// Without `clear`, playing_ stays set so that Simulate can see the last particle die and apply
// stopAction. With `clear`, playing_ drops at once and stopAction is not applied.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& s) {
        s.emitting_ = false;
        if (clear) {
            s.particles_->clear();
            s.playing_ = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.particles_->clear(); });
}

namespace {
float Share() { return std::clamp(RenderSettings::current().particleShare, 0.0f, 1.0f); }
}  // namespace

void ParticleSystem::Emit(int count) {
    // Rounded up: a burst the quality setting thins still shows.
    if (const float share = Share(); share < 1) count = static_cast<int>(std::ceil(count * share));
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    for (int i = 0; i < count && static_cast<int>(particles_->size()) < maxParticles; ++i) {
        Vector3 direction{0, 0, 1}, offset{0};
        // A uniform height and a uniform angle give directions spread evenly over the sphere.
        const float u = Random01() * 2 - 1, phi = Random01() * 6.2831853f;
        const Vector3 onSphere{std::sqrt(1 - u * u) * std::cos(phi), std::sqrt(1 - u * u) * std::sin(phi), u};
        switch (shape) {
            case Shape::Sphere:
                direction = onSphere;
                // The cube root fills the volume evenly: only an eighth of the particles start
                // within half the radius.
                offset = onSphere * radius * std::cbrt(Random01());
                break;
            case Shape::Hemisphere:
                direction = {onSphere.x, std::abs(onSphere.y), onSphere.z};
                offset = direction * radius * std::cbrt(Random01());
                break;
            case Shape::Cone: {
                // Cone around the object's forward (+z local).
                const float spread = std::tan(glm::radians(angle)) * std::sqrt(Random01());
                direction = Normalized(Vector3(std::cos(phi) * spread, std::sin(phi) * spread, 1));
                // Uses the same phi as the direction, so a particle starts on the side it flies
                // towards. The square root spreads starts evenly over the disc.
                offset = Vector3(std::cos(phi), std::sin(phi), 0) * radius * std::sqrt(Random01());
                break;
            }
            case Shape::Box:
                direction = {0, 0, 1};
                offset = (Vector3(Random01(), Random01(), Random01()) - Vector3(0.5f)) * boxSize;
                break;
        }
        Particle p;
        const float speed = RandomIn(startSpeed);
        // World particles are fixed in place at birth, with velocity rotated but not scaled; local
        // ones stay untransformed until WorldPosition, so they follow the object.
        if (simulationSpace == SimulationSpace::World) {
            p.position = t.TransformPoint(offset);
            p.velocity = rotation * direction * speed;
        } else {
            p.position = offset;
            p.velocity = direction * speed;
        }
        // Random01 can return exactly 1: with three colours that gives index 3, which the min
        // brings back to 2.
        p.color = startColors.empty()
                      ? Color::White()
                      : startColors[std::min(startColors.size() - 1,
                                             static_cast<size_t>(Random01() * startColors.size()))];
        p.size = RandomIn(startSize);
        p.rotation = RandomIn(startRotation);
        p.rotationSpeed = RandomIn(rotationSpeed);
        p.age = 0;
        // The floor keeps the age/lifetime divisions in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(0.01f, RandomIn(startLifetime));
        particles_->push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector3 gravity = Vector3(0, -9.81f * gravityModifier, 0);
    // Clamped so that strong drag stops a particle instead of reversing it: drag 10 over 0.2 s
    // would give -1.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_.get()) {
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // Removing the dead before emission frees room under maxParticles.
    std::erase_if(particles_.get(), [](const Particle& p) { return p.age >= p.lifetime; });
    // Particles emitted by hand while not playing have still moved and aged above.
    if (!playing_) return;
    if (emitting_) {
        time_ += dt;
        // Bursts are kept in time order by the caller; each fires once per cycle.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
            Emit(bursts[nextBurst_++].count);
        // A steady rate is thinned in its rate: a frame's one or two particles cannot be.
        emitAccumulator_ += rateOverTime * Share() * dt;
        // The fraction carries over: a rate of 10 at 60 frames a second adds about 0.17 a frame,
        // so one particle appears roughly every sixth frame.
        const int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Spawn(n);
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so a 1 s cycle ending at 1.02 resumes at 0.02; the lower
                // bound avoids fmod by zero.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    // Also reached by a looping system after Stop. Clearing playing_ makes the stop action happen
    // once per run.
    if (!emitting_ && particles_->empty()) {
        playing_ = false;
        if (stopAction == StopAction::Disable) gameObject().SetActive(false);
        if (stopAction == StopAction::Destroy) Destroy(&gameObject());
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    const float life = p.age / p.lifetime;
    // Starts from full alpha at two thirds of life, so there is no jump; at 0.9 of life, 0.3 of
    // the alpha is left.
    if (fadeOut && life > 2.0f / 3.0f) c.a *= std::max(0.0f, (1.0f - life) * 3.0f);
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Linear in age: a multiplier of 0.5 gives 0.75 of the start size at half life.
    return p.size * (1.0f + (endSizeMultiplier - 1.0f) * std::min(1.0f, p.age / p.lifetime));
}

}  // namespace engine
