#include "platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/NameHash.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"

namespace Platform {

void ParticleEffect::Awake() {
    // Effects draw from their own dice: a spark must never change what the game rolls next.
    random_.Seed(static_cast<std::uint32_t>(HashName(Object().Name())));
}

void ParticleEffect::OnEnable() {
    if (settings_.playOnEnable) {
        Play();
    }
}

void ParticleEffect::OnDisable() {
    Clear();
    playing_ = false;
    emitting_ = false;
}

void ParticleEffect::Update() {
    // The glass of a window broken long ago has played out: with nothing to emit and nothing
    // in the air, a step would change nothing. (Only a play emits, so not playing is not
    // emitting.)
    if (!playing_ && ParticleCount() == 0) {
        return;
    }
    Step(GetEngine().GetTime().deltaTime, GetEngine().IsPresentationDrawn());
}

void ParticleEffect::Play() {
    if (emitting_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    const bool drawn = GetEngine().IsPresentationDrawn();
    LookUpEmitterPlace(drawn);
    for (int i = 0; i < settings_.burstCount; ++i) {
        EmitOne(lastEmitterPosition_, 0.0f, drawn);
    }
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleEffect::Simulate(float seconds) {
    Step(seconds, true);
}

void ParticleEffect::Step(float seconds, bool drawn) {
    if (!(seconds > 0.0f)) {
        return;
    }
    AgeParticles(seconds);
    if (drawn) {
        MoveParticles(seconds);
    }
    if (emitting_) {
        Emit(seconds, drawn);
    }
    if (playing_ && !emitting_ && ParticleCount() == 0) {
        Finish();
    }
}

void ParticleEffect::AgeParticles(float seconds) {
    const auto aged = [seconds](auto& particle) {
        particle.age += seconds;
        return particle.age >= particle.lifetime;
    };
    std::erase_if(particles_, aged);
    AgeUnseenParticles(seconds);
}

void ParticleEffect::AgeUnseenParticles(float seconds) {
    float* ages = unseenAges_.data();
    const float* lifetimes = unseenLifetimes_.data();
    const std::size_t count = unseenAges_.size();
    std::size_t alive = 0;
    for (std::size_t i = 0; i < count; ++i) {
        ages[i] += seconds;
        alive += ages[i] >= lifetimes[i] ? 0 : 1;
    }
    unseenAlive_ = alive;
    if (count - alive > alive) {
        ForgetGoneUnseenParticles();
    }
}

void ParticleEffect::ForgetGoneUnseenParticles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < unseenAges_.size(); ++i) {
        if (!(unseenAges_[i] >= unseenLifetimes_[i])) {
            unseenAges_[kept] = unseenAges_[i];
            unseenLifetimes_[kept] = unseenLifetimes_[i];
            ++kept;
        }
    }
    unseenAges_.resize(kept);
    unseenLifetimes_.resize(kept);
}

void ParticleEffect::MoveParticles(float seconds) {
    const Vec3 fall{0, -settings_.gravity * seconds, 0};
    for (Particle& particle : particles_) {
        particle.velocity += fall;
        particle.position += particle.velocity * seconds;
        const float life = particle.age / particle.lifetime;
        const ColorRgba& tint = settings_.endTint;
        const ColorRgba& start = particle.startColor;
        const ColorRgba end{start.r * tint.r, start.g * tint.g, start.b * tint.b, start.a * tint.a};
        particle.color = Lerp(start, end, life);
        particle.size = particle.startSize * (1.0f + (settings_.endSizeFactor - 1.0f) * life);
    }
}

void ParticleEffect::Emit(float seconds, bool drawn) {
    const Vec3 from = drawn && !emitterPlaceKnown_ ? Object().Position() : lastEmitterPosition_;
    LookUpEmitterPlace(drawn);
    const Vec3 to = lastEmitterPosition_;

    const float cycleStart = cycleTime_;
    cycleTime_ += seconds;
    float emittingFor = seconds;
    if (!settings_.looping && cycleTime_ >= settings_.duration) {
        emittingFor = std::max(0.0f, settings_.duration - cycleStart);
        emitting_ = false;
    }

    // A moving emitter spreads this step's particles along the way it went, each already as old
    // as the part of the step after its birth, so a fast ball leaves an even trail.
    emissionDebt_ += std::max(0.0f, settings_.emissionRate) * emittingFor;
    const int count = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float born = emittingFor * static_cast<float>(i + 1) / static_cast<float>(count);
        EmitOne(Lerp(from, to, born / seconds), seconds - born, drawn);
    }

    if (settings_.looping && settings_.duration > 0.0f) {
        while (cycleTime_ >= settings_.duration) {
            cycleTime_ -= settings_.duration;
            for (int i = 0; i < settings_.burstCount; ++i) {
                EmitOne(to, 0.0f, drawn);
            }
        }
    }
}

// Undrawn, where a particle starts shows nowhere, so the emitter's place is not looked up; the
// first step drawn after starts its trail where the emitter is then, not where it was last seen.
void ParticleEffect::LookUpEmitterPlace(bool drawn) {
    if (drawn) {
        lastEmitterPosition_ = Object().Position();
    }
    emitterPlaceKnown_ = drawn;
}

void ParticleEffect::EmitOne(Vec3 origin, float ageAlready, bool drawn) {
    if (static_cast<int>(ParticleCount()) >= settings_.maxParticles) {
        return;
    }
    if (!drawn) {
        EmitUnseen(ageAlready);
        return;
    }
    Particle particle;
    particle.startColor = settings_.startColor;
    particle.color = particle.startColor;
    particle.startSize = Vary(settings_.startSize);
    particle.size = particle.startSize;
    particle.lifetime = std::max(1e-3f, Vary(settings_.startLifetime));
    const Vec3 offset = RandomDirection() * (settings_.shapeRadius * Cbrt(random_.Value()));
    Vec3 direction = RandomDirection();
    if (settings_.shape == ParticleShape::Cone) {
        const float cosine = 1.0f + (Cos(settings_.coneAngle * DegToRad) - 1.0f) * random_.Value();
        const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
        const float around = 2.0f * Pi * random_.Value();
        direction = Object().TransformDirection({sine * Cos(around), sine * Sin(around), cosine});
        direction = Normalized(direction);
    }
    particle.velocity = direction * Vary(settings_.startSpeed);
    particle.position = origin + offset + particle.velocity * ageAlready;
    particle.age = ageAlready;
    particles_.push_back(particle);
}

// Undrawn, a particle needs only its life: the dice still roll for its size, start and flight, so
// that every particle after it lives exactly as long as it would on the screen.
void ParticleEffect::EmitUnseen(float ageAlready) {
    constexpr int SizeDraws = 1;
    constexpr int StartAndFlightDraws =
        6;  // the offset's direction and distance, the direction, the speed
    constexpr int ConeDraws = 2;
    random_.Skip(SizeDraws);
    const float lifetime = std::max(1e-3f, Vary(settings_.startLifetime));
    random_.Skip(StartAndFlightDraws + (settings_.shape == ParticleShape::Cone ? ConeDraws : 0));
    unseenAges_.push_back(ageAlready);
    unseenLifetimes_.push_back(lifetime);
    ++unseenAlive_;
}

Vec3 ParticleEffect::RandomDirection() {
    const float cosine = random_.Range(-1.0f, 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float around = 2.0f * Pi * random_.Value();
    return {sine * Cos(around), sine * Sin(around), cosine};
}

float ParticleEffect::Vary(float value) {
    return value * (1.0f + settings_.variation * random_.Range(-1.0f, 1.0f));
}

void ParticleEffect::Finish() {
    playing_ = false;
    const Ref<ParticleEffect> alive(this);
    Finished.Raise();
    if (alive && settings_.returnToPoolWhenDone && Object().ActiveInHierarchy()) {
        GetEngine().Pool().Despawn(Object());
    }
}

}  // namespace Platform
