#include <cmath>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "platform/ParticleEffect.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr float BallRadius = 0.7f;

// Seen from afar (a dozen pixels across, as a pitch is) a ball needs fewer faces: a unit of it
// spans fewer pixels than this.
constexpr float FarBelowPixelsPerUnit = 10.0f;

// A baseball: white leather and its red stitched seam, which shows the spin.
Mesh Baseball(Detail detail) {
    const DetailScope cut(detail);
    Mesh ball = Ball(BallRadius, Rgb(250, 248, 240), 12, 8);
    // The seam of a ball runs on a curve that goes round it twice, like a tennis ball's. Afar it
    // is half as many stitches, each twice as long: the same red line.
    const bool close = detail == Detail::Close;
    const int stitches = close ? 28 : 14;
    const float stitchLength = close ? 0.2f : 0.4f;
    const float a = 0.75f;
    const float b = 0.25f;
    const float c = 2.0f * std::sqrt(a * b);
    for (int i = 0; i < stitches; ++i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(stitches);
        const Vec3 on{a * std::cos(t) + b * std::cos(3 * t), a * std::sin(t) - b * std::sin(3 * t),
                      c * std::sin(2 * t)};
        const Vec3 out = Normalized(on);
        ball.Append(Block({stitchLength, 0.05f, 0.08f}, Rgb(215, 30, 40)),
                    Matrix4::TRS(out * (BallRadius + 0.01f), TurnUpTo(out), Vec3::One()));
    }
    return ball;
}

// The fuse's burning end, where the spark sits.
constexpr Vec3 FuseTip{0.62f, 1.9f, 0};

// A black bomb with a long pale fuse, so that even a few pixels of it read apart from the white
// ball: the fuse and its spark stick out of the round body from almost any side.
Mesh Bomb(Detail detail) {
    const DetailScope cut(detail);
    Mesh bomb = Ball(0.85f, Rgb(30, 30, 38), 12, 8);
    bomb.Append(Ball(0.25f, Rgb(120, 130, 150), 6, 4),
                Place({-0.3f, 0.35f, -0.7f}, {}, {1, 1, 0.4f}));
    bomb.Append(Turned({{0.32f, 0.72f}, {0.32f, 1.02f}}, 8, Rgb(150, 152, 162)));
    const ColorRgba fuse = Rgb(225, 190, 130);
    bomb.Append(Beam({0, 1.0f, 0}, {0.22f, 1.5f, 0}, 0.17f, 5).Paint(fuse));
    bomb.Append(Beam({0.22f, 1.5f, 0}, FuseTip, 0.17f, 5).Paint(fuse));
    return bomb;
}

// A trail, hidden until the ball's flight shows it; particles stay where they were let go.
SceneObject& AddTrail(SceneObject& root, const char* name, const ParticleSettings& settings) {
    SceneObject& trail = AddChild(root, name);
    trail.AddBehaviour<ParticleEffect>().Settings() = settings;
    trail.SetActive(false);
    return trail;
}

ParticleSettings PitchTrail() {
    ParticleSettings pitch;
    pitch.startColor = ColorRgba::White();
    pitch.shape = ParticleShape::Sphere;
    pitch.startSpeed = 0.2f;
    pitch.startSize = 1.5f;
    pitch.endSizeFactor = 0.2f;
    pitch.startLifetime = 0.28f;
    // Dense enough that a fast pitch leaves a streak rather than dots.
    pitch.emissionRate = 140.0f;
    return pitch;
}

ParticleSettings PerfectHitTrail() {
    ParticleSettings perfect;
    perfect.startColor = Rgb(255, 150, 30);
    perfect.endTint = {1.0f, 0.3f, 0.1f, 0};
    perfect.shape = ParticleShape::Sphere;
    perfect.startSpeed = 1.0f;
    perfect.startSize = 2.0f;
    perfect.endSizeFactor = 0.3f;
    perfect.startLifetime = 0.3f;
    perfect.emissionRate = 200.0f;
    perfect.variation = 0.3f;
    return perfect;
}

ParticleSettings BonusGameTrail() {
    ParticleSettings bonus;
    bonus.startColor = Rgb(255, 215, 60);
    bonus.shape = ParticleShape::Sphere;
    bonus.startSpeed = 1.8f;
    bonus.startSize = 0.6f;
    bonus.endSizeFactor = 0.0f;
    bonus.startLifetime = 0.5f;
    bonus.emissionRate = 45.0f;
    bonus.variation = 0.4f;
    return bonus;
}

}  // namespace

BallRig BuildBall(SceneObject& root) {
    static const MeshPtr ballMesh = Freeze(Baseball(Detail::Close));
    static const MeshPtr farBallMesh = Freeze(Baseball(Detail::Far));
    static const MeshPtr bombMesh = Freeze(Bomb(Detail::Close));
    static const MeshPtr farBombMesh = Freeze(Bomb(Detail::Far));
    static const MeshPtr sparkMesh = Freeze(Ball(0.34f, Rgb(255, 245, 170), 8, 6));

    SceneObject& ball = AddChild(root, "Ball");
    AddRenderer(ball, ballMesh).SetFarMesh(farBallMesh, FarBelowPixelsPerUnit);

    SceneObject& bomb = AddChild(root, "Bomb");
    AddRenderer(bomb, bombMesh).SetFarMesh(farBombMesh, FarBelowPixelsPerUnit);
    // A glowing spark the light does not dim, spraying sparks that stay where they fly off: the
    // bomb leaves a fizzing trail.
    SceneObject& fuse = AddChild(bomb, "Fuse", FuseTip);
    AddRenderer(fuse, sparkMesh, GlowMaterial());
    auto& sparks = fuse.AddBehaviour<ParticleEffect>().Settings();
    sparks.startColor = Rgb(255, 210, 70);
    sparks.endTint = {1.0f, 0.35f, 0.1f, 0};
    sparks.shape = ParticleShape::Sphere;
    sparks.startSpeed = 3.0f;
    sparks.startSize = 0.45f;
    sparks.endSizeFactor = 0.15f;
    sparks.startLifetime = 0.35f;
    sparks.emissionRate = 90.0f;
    sparks.variation = 0.4f;
    bomb.SetActive(false);

    BallRig rig;
    rig.ballObject = Ref<SceneObject>(&ball);
    rig.bombObject = Ref<SceneObject>(&bomb);
    rig.pitchTrail = Ref<SceneObject>(&AddTrail(root, "PitchTrail", PitchTrail()));
    rig.perfectHitTrail = Ref<SceneObject>(&AddTrail(root, "PerfectHitTrail", PerfectHitTrail()));
    rig.bonusGamePitchTrail =
        Ref<SceneObject>(&AddTrail(root, "BonusGamePitchTrail", BonusGameTrail()));
    return rig;
}

}  // namespace Crashyard::Art
