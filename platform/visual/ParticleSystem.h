#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// A particle effect (muzzle flashes, dust, impacts, status effects) with a small deterministic
// simulation the front end draws. Each system draws from its own generator seeded with
// randomSeed: effects never touch the shared Random, whose draws belong to game logic, so a
// battle plays out the same with or without effects on screen.
//
// A cycle lasts duration seconds: burstCount particles at its start, then emissionRate per
// second. A looping system starts a new cycle; another one stops emitting and stays playing
// until its last particle has died, as in the usual engines.
class ParticleSystem : public Behaviour<ParticleSystem> {
  public:
    // A value drawn uniformly between min and max for each particle.
    struct MinMax {
        float min = 0.0f;
        float max = 0.0f;
        constexpr MinMax() = default;
        constexpr MinMax(float value) : min(value), max(value) {}
        constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    };
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        Color color;
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    Color startColor = Color::white();
    // When set, a particle's colour runs from startColor to this over its life (fades).
    std::optional<Color> endColor;
    MinMax startSize = 1.0f;
    MinMax startSpeed = 5.0f;
    MinMax startLifetime = 1.0f;
    int burstCount = 0;
    float emissionRate = 10.0f;  // particles per second
    float coneAngle = 25.0f;     // degrees around the object's +z that particles leave within
    float gravity = 0.0f;        // units per second squared, downwards
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 1;

    // withChildren: also the systems on active children, depth first.
    void Play(bool withChildren = true);
    // Stops emitting; particles alive go on to the end of their life unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return run_.state == State::Playing; }
    bool isPaused() const { return run_.state == State::Paused; }
    bool isStopped() const { return run_.state == State::Stopped; }
    bool isEmitting() const { return run_.state == State::Playing && run_.emitting; }
    // Particles alive (a stopped system may still show some).
    bool IsAlive() const { return !run_.particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return run_.time; }
    int particleCount() const { return static_cast<int>(run_.particles.size()); }
    std::span<const Particle> particles() const { return run_.particles; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the effect on by seconds (Update does this each frame with the game's frame time).
    void Simulate(float seconds);

  private:
    enum class State { Stopped, Playing, Paused };
    // Running state belongs to one system: a copy made by Instantiate starts stopped and empty.
    struct Runtime {
        State state = State::Stopped;
        bool emitting = false;
        float time = 0.0f;
        float emissionCarry = 0.0f;
        std::uint32_t rng = 0;  // 0: not seeded yet
        std::vector<Particle> particles;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void AgeParticles(float seconds);
    void RunEmission(float seconds);
    void EmitOne();
    float Draw01();
    float Draw(MinMax range) { return range.min + (range.max - range.min) * Draw01(); }

    Runtime run_;
};

}  // namespace lk
