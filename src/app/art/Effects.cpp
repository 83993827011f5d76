/*
 * Builds the match's effects from particle emitters and a spinning coin mesh. A builder fills in
 * particle settings, often starting from a one-off burst, adjusts them and attaches them to the
 * root or to a named child, so one effect can be several layers. The template functions wrap such
 * builders, make their template on the first call and return that same one afterwards. The
 * confetti, firework and coin image builders work directly on a root the caller supplies.
 */
#include <memory>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/ParticleEffect.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// A burst that is over once its particles are gone.
ParticleSettings Burst(ColorRgba color, int count, float speed, float size, float lifetime) {
    // A starting point that callers adjust before attaching it. With an emission rate of zero, the
    // particles come from the burst count alone: the hit sparks are 28 at once and no more.
    ParticleSettings burst;
    burst.looping = false;
    burst.duration = 0.05f;
    burst.emissionRate = 0.0f;
    burst.burstCount = count;
    burst.shape = ParticleShape::Sphere;
    burst.startColor = color;
    burst.startSpeed = speed;
    burst.startSize = size;
    burst.startLifetime = lifetime;
    burst.variation = 0.35f;
    return burst;
}

ParticleEffect& AddEffect(SceneObject& object, const ParticleSettings& settings) {
    auto& effect = object.AddBehaviour<ParticleEffect>();
    // The settings are copied in, so a caller may go on changing its own and attach them again
    // elsewhere, as the smoke does for its embers.
    effect.Settings() = settings;
    return effect;
}

// The root's effect lasts longest and sends the whole effect back to the pool.
void OneShot(SceneObject& root, ParticleSettings settings) {
    // Set on this function's own copy, and on the root's effect alone: a child layer with the flag
    // could end the whole effect early.
    settings.returnToPoolWhenDone = true;
    AddEffect(root, settings);
}

// The sparks go on the root because their 0.4 lifetime outlasts the flash's 0.12. A longer flash
// would risk being cut off when the root is done.
void HitSparks(SceneObject& root) {
    ParticleSettings sparks = Burst(Rgb(255, 240, 150), 28, 16.0f, 0.55f, 0.4f);
    sparks.endSizeFactor = 0.2f;
    sparks.gravity = 12.0f;
    OneShot(root, sparks);
    ParticleSettings flash = Burst(Rgb(255, 255, 255, 0.9f), 1, 0.0f, 4.0f, 0.12f);
    // A single particle with no speed and no variation gives the same flash in place each time.
    flash.variation = 0.0f;
    flash.endSizeFactor = 1.6f;
    AddEffect(AddChild(root, "Flash"), flash);
}

// The scale multiplies speeds and sizes but leaves counts, lifetimes and gravity alone. At 1.8 the
// smoke starts at size 5.4 and speed 7.2, yet still lives 1.4. That is the longest lifetime of the
// four layers, which is why smoke sits on the root; keep it so when tuning the others.
void Explosion(SceneObject& root, float scale, ColorRgba fire, ColorRgba sparkColor) {
    ParticleSettings smoke = Burst(Rgb(70, 66, 64, 0.85f), 18, 4.0f * scale, 3.0f * scale, 1.4f);
    smoke.endSizeFactor = 2.2f;
    // Negative gravity lifts the smoke, while the sparks below use a positive one to fall.
    smoke.gravity = -2.5f;
    OneShot(root, smoke);
    ParticleSettings fireball = Burst(fire, 34, 9.0f * scale, 2.6f * scale, 0.55f);
    fireball.endTint = {1.0f, 0.25f, 0.05f, 0.0f};
    fireball.endSizeFactor = 1.8f;
    AddEffect(AddChild(root, "Fireball"), fireball);
    ParticleSettings sparks = Burst(sparkColor, 40, 20.0f * scale, 0.5f * scale, 0.6f);
    sparks.gravity = 18.0f;
    sparks.endSizeFactor = 0.3f;
    AddEffect(AddChild(root, "Sparks"), sparks);
    ParticleSettings flash = Burst(Rgb(255, 250, 220, 0.95f), 1, 0.0f, 7.0f * scale, 0.15f);
    flash.variation = 0.0f;
    flash.endSizeFactor = 1.5f;
    AddEffect(AddChild(root, "Flash"), flash);
}

void Smoke(SceneObject& root) {
    // Rises from the broken window and leans out of it towards the street.
    SceneObject& plume = AddChild(root, "Plume", {0, 0, -0.6f}, {-105, 0, 0});
    ParticleSettings smoke;
    smoke.startColor = Rgb(60, 58, 60, 0.75f);
    smoke.shape = ParticleShape::Cone;
    smoke.coneAngle = 20.0f;
    smoke.shapeRadius = 3.0f;
    smoke.startSpeed = 3.0f;
    smoke.startSize = 3.0f;
    smoke.endSizeFactor = 2.6f;
    smoke.startLifetime = 2.2f;
    smoke.emissionRate = 6.0f;
    smoke.gravity = -1.0f;
    smoke.variation = 0.3f;
    AddEffect(plume, smoke);
    // Copied once the smoke is complete, so the embers keep its cone, radius, gravity and
    // variation; a later change to those affects both.
    ParticleSettings embers = smoke;
    embers.startColor = Rgb(255, 140, 40);
    embers.startSize = 0.4f;
    embers.endSizeFactor = 0.2f;
    embers.startLifetime = 1.0f;
    embers.emissionRate = 3.0f;
    embers.startSpeed = 5.0f;
    AddEffect(AddChild(plume, "Embers"), embers);
}

// Attached without the return-to-pool flag that the hits and explosions set, so nothing here asks
// for the pool when the shards are gone.
void Splinters(SceneObject& root) {
    ParticleSettings shards = Burst(Rgb(215, 240, 255), 46, 7.0f, 0.55f, 1.3f);
    shards.shapeRadius = 6.0f;
    shards.gravity = 32.0f;
    shards.endTint = {1, 1, 1, 0.3f};
    AddEffect(root, shards);
    ParticleSettings glints = Burst(Rgb(255, 255, 255), 14, 9.0f, 0.3f, 0.8f);
    glints.shapeRadius = 5.0f;
    glints.gravity = 26.0f;
    AddEffect(AddChild(root, "Glints"), glints);
}

// A gold coin standing up, faced to the camera, with a star on both sides.
Mesh Coin(float radius) {
    const ColorRgba gold = Rgb(255, 200, 40);
    Mesh coin =
        Turned({{radius, -0.12f * radius}, {radius, 0.12f * radius}}, 18, Shade(gold, 0.8f));
    // Stands the rim up before anything is appended, because the later pieces bring their own
    // placement; turning the finished coin instead would rotate the inner disc twice.
    coin.Transform(Place({}, {90, 0, 0}));
    // Narrower than the rim but thicker, 0.14 against 0.12 of the radius to each side, so its
    // faces stand proud of the rim's and don't flicker against them.
    coin.Append(Turned({{radius * 0.82f, -0.14f * radius}, {radius * 0.82f, 0.14f * radius}}, 18,
                       Rgb(255, 220, 80)),
                Place({}, {90, 0, 0}));
    coin.Append(Star(radius * 0.55f, radius * 0.24f, radius * 0.34f, Rgb(255, 240, 150)));
    return coin;
}

const AnimatorControllerPtr& SpinController() {
    static const AnimatorControllerPtr controller = [] {
        auto spin = std::make_shared<AnimationClip>("Spin", 1.6f, true);
        // The track name must match the child that SpinningCoin adds, or nothing turns. The last
        // key falls at the clip's end, and 360 degrees looks like 0, so the repeat has no visible
        // jump.
        spin->Track("Coin").Rotation(0.0f, Vec3{0, 0, 0}).Rotation(1.6f, Vec3{0, 360, 0});
        auto turning = std::make_shared<AnimatorController>("Coin");
        turning->AddState("Spin", spin);
        return AnimatorControllerPtr(turning);
    }();
    return controller;
}

// One coin of radius 1 is made once and shared; the child's scale gives the size asked for. The
// animator sits on the root, from where the clip finds the child by name.
void SpinningCoin(SceneObject& root, float radius) {
    static const MeshPtr small = Freeze(Coin(1.0f));
    SceneObject& coin = AddChild(root, "Coin");
    coin.SetLocalScale({radius, radius, radius});
    AddRenderer(coin, small);
    root.AddBehaviour<Animator>().SetController(SpinController());
}

void CoinFlight(SceneObject& root) {
    SpinningCoin(root, 2.2f);
    ParticleSettings sparkle;
    sparkle.startColor = Rgb(255, 230, 100);
    sparkle.shape = ParticleShape::Sphere;
    sparkle.shapeRadius = 1.5f;
    sparkle.startSpeed = 1.0f;
    sparkle.startSize = 0.7f;
    sparkle.endSizeFactor = 0.0f;
    sparkle.startLifetime = 0.5f;
    sparkle.emissionRate = 40.0f;
    // On the root rather than the coin, so the sparkles take on neither its spin nor its scale.
    AddEffect(root, sparkle);
}

// Takes a plain function pointer, so a lambda passed here can't capture; fixed values such as an
// explosion's scale are written inside its body.
TemplatePtr Shared(const char* name, void (*build)(SceneObject&)) {
    return MakeTemplate(name, build);
}

// Confetti of one colour, shot up and drifting down.
void AddConfettiColour(SceneObject& root, const char* name, ColorRgba color, Vec3 at) {
    SceneObject& cannon = AddChild(root, name, at, {-90, 0, 0});
    ParticleSettings confetti;
    confetti.startColor = color;
    confetti.endTint = {1, 1, 1, 0.6f};
    confetti.shape = ParticleShape::Cone;
    confetti.coneAngle = 40.0f;
    confetti.startSpeed = 26.0f;
    confetti.startSize = 1.5f;
    confetti.startLifetime = 3.0f;
    confetti.emissionRate = 24.0f;
    // Comes on top of the steady stream: 24 a second over a duration of 2 adds about 48 to these
    // 40.
    confetti.burstCount = 40;
    confetti.duration = 2.0f;
    confetti.gravity = 15.0f;
    confetti.variation = 0.45f;
    AddEffect(cannon, confetti);
}

void AddFireworkShell(SceneObject& root, const char* name, ColorRgba color, Vec3 at, float every) {
    SceneObject& shell = AddChild(root, name, at);
    ParticleSettings burst = Burst(color, 70, 15.0f, 0.9f, 1.2f);
    burst.looping = true;
    // The duration doubles as the interval, as each new loop fires the burst again. The lifetime
    // of 1.2 is just under the shortest interval in use, 1.3, so one bloom has mostly faded before
    // the next.
    burst.duration = every;
    burst.gravity = 6.0f;
    burst.endSizeFactor = 0.4f;
    burst.variation = 0.15f;
    AddEffect(shell, burst);
}

}  // namespace

TemplatePtr HitEffectTemplate() {
    static const TemplatePtr made = Shared("HitEffect", &HitSparks);
    return made;
}

TemplatePtr BombExplosionTemplate() {
    static const TemplatePtr made = Shared("BombExplosion", [](SceneObject& root) {
        Explosion(root, 1.0f, Rgb(255, 120, 30), Rgb(255, 210, 90));
    });
    return made;
}

TemplatePtr PerfectExplosionTemplate() {
    static const TemplatePtr made = Shared("PerfectExplosion", [](SceneObject& root) {
        Explosion(root, 1.8f, Rgb(255, 170, 40), Rgb(255, 240, 140));
    });
    return made;
}

TemplatePtr PerfectSmokeTemplate() {
    static const TemplatePtr made = Shared("PerfectSmoke", &Smoke);
    return made;
}

TemplatePtr BrokenGlassTemplate() {
    static const TemplatePtr made = Shared("BrokenGlass", &Splinters);
    return made;
}

TemplatePtr BonusCoinTemplate() {
    static const TemplatePtr made = Shared("BonusCoin", &CoinFlight);
    return made;
}

void BuildConfetti(SceneObject& root) {
    AddConfettiColour(root, "Red", Rgb(240, 50, 60), {-12, 0, 0});
    AddConfettiColour(root, "Yellow", Rgb(255, 220, 40), {-4, 0, 0});
    AddConfettiColour(root, "Green", Rgb(60, 210, 90), {4, 0, 0});
    AddConfettiColour(root, "Blue", Rgb(50, 130, 250), {12, 0, 0});
    AddConfettiColour(root, "Pink", Rgb(255, 100, 200), {0, 0, 2});
}

// The four intervals differ, so the shells start together but soon drift apart: gold fires again
// at 1.3, magenta at 1.7, lime at 1.9 and cyan at 2.1.
void BuildFirework(SceneObject& root) {
    AddFireworkShell(root, "Gold", Rgb(255, 210, 60), {-18, 14, 0}, 1.3f);
    AddFireworkShell(root, "Magenta", Rgb(255, 60, 200), {14, 22, 0}, 1.7f);
    AddFireworkShell(root, "Cyan", Rgb(60, 230, 255), {-4, 30, 0}, 2.1f);
    AddFireworkShell(root, "Lime", Rgb(150, 255, 60), {22, 8, 0}, 1.9f);
}

void BuildCoinImage(SceneObject& root) {
    SpinningCoin(root, 1.0f);
}

}  // namespace Crashyard::Art
