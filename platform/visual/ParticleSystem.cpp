/*
 * Runs the effect as a small state machine around a list of live particles. Play starts a cycle
 * with a burst, and Update feeds frame time to Simulate, which ages the old particles first and
 * then emits new ones. Emission and playing are separate: a one-shot effect ends its emission but
 * stays in Playing until the list is empty. The calls that take withChildren act on each target's
 * own run_, so systems share no state.
 */
#include "platform/visual/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/PortableMath.h"
#include "platform/time/Time.h"

namespace lk {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (run_.state == State::Paused) {
        run_.state = State::Playing;  // resumes where it was
        return;
    }
    // Playing again while already playing neither restarts the cycle nor bursts again. After a
    // stop, the generator is not reseeded, so a replay draws new values.
    if (run_.state == State::Playing) return;
    run_.state = State::Playing;
    run_.emitting = true;
    run_.time = 0.0f;
    run_.emissionCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->run_.state = State::Stopped;
        system->run_.emitting = false;
        system->run_.time = 0.0f;
        if (clear) system->run_.particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        if (system->run_.state == State::Playing) system->run_.state = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->run_.particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over maxParticles are dropped, not held back for later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        EmitOne();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    if (run_.state == State::Paused || seconds <= 0.0f) return;
    AgeParticles(seconds);
    // Ageing comes before this check so that particles of a stopped system still live out their
    // time.
    if (run_.state != State::Playing) return;
    if (run_.emitting) RunEmission(seconds);
    // A finished one-shot effect stops once its last particle is gone.
    if (!run_.emitting && run_.particles.empty()) {
        run_.state = State::Stopped;
        run_.time = 0.0f;
    }
}

void ParticleSystem::AgeParticles(float seconds) {
    const Vector3 fall = Vector3::down() * (gravity * seconds);
    for (Particle& p : run_.particles) {
        p.age += seconds;
        p.velocity += fall;
        p.position += p.velocity * seconds;
        // The ratio can pass 1 in a particle's last step, but that particle is erased below.
        if (endColor) p.color = Color::Lerp(startColor, *endColor, p.age / p.lifetime);
    }
    std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
    float left = seconds;
    // Walk cycle by cycle so that a long frame on a looping system still bursts once per cycle.
    while (left > 0.0f && run_.emitting) {
        // The step is cut at the cycle's end: at time 0.9 of 1 with 0.3 left, it takes 0.1,
        // bursts, then runs 0.2 of the next cycle.
        const float step = std::min(left, std::max(duration - run_.time, 0.0f));
        run_.emissionCarry += emissionRate * step;
        // The fraction carries over: 10 per second at 0.016 s adds 0.16 a frame, so the seventh
        // frame reaches 1.12, emits one and keeps 0.12.
        const int due = static_cast<int>(run_.emissionCarry);
        run_.emissionCarry -= static_cast<float>(due);
        Emit(due);
        run_.time += step;
        left -= step;
        if (run_.time < duration) break;
        // A looping system without a positive duration must end here too, as its steps are zero
        // and left would never shrink.
        if (!looping || duration <= 0.0f) {
            run_.time = std::max(duration, 0.0f);
            run_.emitting = false;
        } else {
            run_.time = 0.0f;
            Emit(burstCount);
        }
    }
}

// The draws come in a fixed order (polar, azimuth, speed, size, lifetime); changing it changes the
// look of a given seed. Without the square root, directions would crowd around the axis.
void ParticleSystem::EmitOne() {
    // Directions spread evenly over the cone's cap around +z.
    const float polar = coneAngle * Mathf::Deg2Rad * std::sqrt(Draw01());
    const float azimuth = 2.0f * Mathf::PI * Draw01();
    float sinPolar, cosPolar, sinAzimuth, cosAzimuth;
    PortableMath::SinCos(polar, sinPolar, cosPolar);
    PortableMath::SinCos(azimuth, sinAzimuth, cosAzimuth);
    const Vector3 local(sinPolar * cosAzimuth, sinPolar * sinAzimuth, cosPolar);
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * Draw(startSpeed);
    p.color = startColor;
    p.size = Draw(startSize);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(Draw(startLifetime), 0.0001f);
    run_.particles.push_back(p);
}

float ParticleSystem::Draw01() {
    // xorshift32: small, fast and the same on every compiler.
    if (run_.rng == 0) run_.rng = randomSeed != 0 ? randomSeed : 0x9E3779B9u;
    std::uint32_t x = run_.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    run_.rng = x;
    // The top 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends
    // included.
    return static_cast<float>(x >> 8) * (1.0f / 16777215.0f);
}

}  // namespace lk
