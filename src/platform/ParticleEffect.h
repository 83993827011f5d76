#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PresentationOrder.h"
#include "platform/Random.h"

namespace Platform {

enum class ParticleShape {
    Cone,    // out along the object's forward axis (+Z), within `coneAngle` of it
    Sphere,  // out in every direction
};

// The look of an effect: ball trails, hit sparks, explosions, smoke. Scene data, set on the
// template; a change to the start values shows on the particles emitted after it.
struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnEnable = true;
    ColorRgba startColor = ColorRgba::White();
    // Multiplies the start colour by the end of a particle's life: the default fades it out.
    ColorRgba endTint{1, 1, 1, 0};
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    float endSizeFactor = 1.0f;  // size at the end of a life, relative to the start
    // How far speed, size and lifetime of single particles stray at random, 0..1 (±).
    float variation = 0.0f;
    float emissionRate = 10.0f;  // particles per second during the cycle
    int burstCount = 0;          // particles at once at the start of every cycle
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;   // degrees
    float shapeRadius = 0.0f;  // particles start this far from the object at most
    float gravity = 0.0f;      // world units per second², downwards
    int maxParticles = 256;
    // One-shot effects (the explosion of a perfect hit) go back to the object pool by themselves
    // once their last particle is gone.
    bool returnToPoolWhenDone = false;
};

struct Particle {
    Vec3 position{};  // world space
    Vec3 velocity{};
    ColorRgba color{};
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    ColorRgba startColor{};
    float startSize = 0.0f;
};

// An effect that emits particles from its object and moves them in game time (a time scale of 0
// freezes it), with or without a window; a backend draws Particles() as coloured billboards.
// Particles live in world space, so a trail stays behind its ball. While playing it emits for
// `duration` seconds (again and again when looping); it has finished when it emits no more and
// its last particle is gone. Hiding its object stops it and clears its particles, so a pooled
// copy starts afresh; showing it plays it again when `playOnEnable` is set.
class ParticleEffect : public Behaviour {
public:
    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    ColorRgba StartColor() const { return settings_.startColor; }
    void SetStartColor(ColorRgba color) { settings_.startColor = color; }

    // Starts a cycle with its burst at once; does nothing while it is already emitting.
    void Play();
    // Stops emitting; the particles in the air live out their lives unless `clear` is set.
    void Stop(bool clear = false);
    void Clear() {
        particles_.clear();
        unseenAges_.clear();
        unseenLifetimes_.clear();
        unseenAlive_ = 0;
    }
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }

    const std::vector<Particle>& Particles() const { return particles_; }

    // Raised once when a play has finished (before a one-shot effect goes back to the pool).
    Event<> Finished;

    // What Update does with the frame's game time when the frames are drawn; tests may call it.
    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int UpdateOrder() const override { return PresentationUpdateOrder; }

private:
    // Undrawn, particles only age: their flight and looks show nowhere, while their lifetimes
    // still say when the effect has finished and goes back to the pool.
    void Step(float seconds, bool drawn);
    void AgeParticles(float seconds);
    void AgeUnseenParticles(float seconds);
    void ForgetGoneUnseenParticles();
    void MoveParticles(float seconds);
    void Emit(float seconds, bool drawn);
    void LookUpEmitterPlace(bool drawn);
    void EmitOne(Vec3 origin, float ageAlready, bool drawn);
    void EmitUnseen(float ageAlready);
    Vec3 RandomDirection();
    float Vary(float value);
    void Finish();
    std::size_t ParticleCount() const { return particles_.size() + unseenAlive_; }

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    // Particles emitted while nothing draws: only how old they are and how long they live, side
    // by side, so that a frame ages the smoke of every burning window a few particles at a time.
    // A particle past its life stays until the gone outnumber the living, so the lists are not
    // closed up every frame; `unseenAlive_` counts the living.
    std::vector<float> unseenAges_;
    std::vector<float> unseenLifetimes_;
    std::size_t unseenAlive_ = 0;
    Random random_;
    Vec3 lastEmitterPosition_{};
    bool emitterPlaceKnown_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Platform
