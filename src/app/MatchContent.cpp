/*
 * Registers the templates for characters, bats, the bonus gun, the ball and the window, each as an
 * asset path with a function that fills an empty root object. For all but the bats, that function
 * lets the art code build the visible parts, then adds behaviours and connects them to the parts
 * in the returned rig. A bat is art alone.
 */
#include "app/MatchContent.h"

#include <string>

#include "app/art/MatchArt.h"
#include "flow/ResourcesController.h"
#include "match/Ball.h"
#include "match/BatType.h"
#include "match/Character.h"
#include "match/CharacterAnimation.h"
#include "match/CharacterType.h"
#include "platform/MeshRenderer.h"
#include "platform/PathFollower.h"
#include "platform/Text3D.h"

namespace Crashyard {

namespace {

using Platform::Ref;
using Platform::SceneObject;

// The animation is added before the character, which keeps a reference to it.
void BuildCharacterTemplate(SceneObject& root, int skinId) {
    const Art::CharacterRig rig = Art::BuildCharacter(root, skinId);
    auto& animation = root.AddBehaviour<CharacterAnimation>();
    auto& character = root.AddBehaviour<Character>();
    character.handTransform = rig.hand;
    character.batHitPointTransform = rig.batHitPoint;
    character.ballEndPointTransform = rig.ballEndPoint;
    character.batObject = rig.bat;
    character.crownObject = rig.crown;
    character.characterAnimation = Ref<CharacterAnimation>(&animation);
}

// The gun is a Character as well, with its muzzle as the hand. Its bat, crown, hit point and
// animation are not set here, so code that reads them has to allow for that.
void BuildGunTemplate(SceneObject& root) {
    const Art::GunRig rig = Art::BuildGun(root);
    auto& gun = root.AddBehaviour<Character>();
    gun.isBonusGameGun = true;
    gun.handTransform = rig.muzzle;
}

void BuildBallTemplate(SceneObject& root) {
    const Art::BallRig rig = Art::BuildBall(root);
    root.AddBehaviour<Platform::PathFollower>();
    auto& ball = root.AddBehaviour<Ball>();
    ball.HitEffect = Art::HitEffectTemplate();
    ball.BatHitSound = Art::BatHitSound();
    ball.BombSound = Art::BombSound();
    ball.bombEffect = Art::BombExplosionTemplate();
    ball.PitchTrail = rig.pitchTrail;
    ball.PerfectHitTrail = rig.perfectHitTrail;
    ball.BonusGamePitchTrail = rig.bonusGamePitchTrail;
    // One template holds both the ball and the bomb, and Ball gets a reference to each.
    ball.ballObject = rig.ballObject;
    ball.bombObject = rig.bombObject;
}

void BuildWindowTemplate(SceneObject& root, const MatchContentSettings& settings) {
    const Art::WindowRig rig = Art::BuildWindow(root);
    auto& window = root.AddBehaviour<Window>();
    // A rig without glass or point text leaves that field unset instead of reading through a null.
    if (SceneObject* glass = rig.glass.Get()) {
        window.glassRenderer =
            Ref<Platform::MeshRenderer>(glass->GetBehaviour<Platform::MeshRenderer>());
    }
    if (SceneObject* points = rig.pointText.Get()) {
        window.PointText = Ref<Platform::Text3D>(points->GetBehaviour<Platform::Text3D>());
    }
    window.defaultTexture = Art::WholeGlassTexture();
    window.crashedWindowAlternatives = Art::CrackedGlassTextures();
    window.perfectCrashAlternatives = Art::PerfectCrackTextures();
    window.BrokenGlass = Art::BrokenGlassTemplate();
    window.PerfectSmokeTemplate = Art::PerfectSmokeTemplate();
    window.PerfectExplosionTemplate = Art::PerfectExplosionTemplate();
    window.BonusCoinParticleTemplate = Art::BonusCoinTemplate();
    window.BombSound = Art::ExplosionSound();
    window.BreakingWindowSound = Art::BreakingWindowSound();
    window.bonusCoinTarget = settings.bonusCoinTarget;
}

}  // namespace

void RegisterMatchContent(Platform::AssetRegistry& assets, const MatchContentSettings& settings) {
    // The ball's path stands for the whole set. A later call returns here, so its settings are
    // ignored and the first ones stay in force.
    if (assets.Contains(BallTemplatePath)) {
        return;
    }
    // Both ends are included, and every number between them is built, so the enum's values must
    // have no gaps. The number is captured by value because the builder outlives this turn of the
    // loop.
    for (int skin = Data::FirstCharacterType; skin <= Data::LastCharacterType; ++skin) {
        const std::string name = Data::ToString(static_cast<Data::CharacterType>(skin));
        ResourcesController::RegisterTemplate(
            assets, ResourcesController::CHARACTERS_PATH + name,
            [skin](SceneObject& root) { BuildCharacterTemplate(root, skin); });
    }
    for (int bat = Data::FirstBatType; bat <= Data::LastBatType; ++bat) {
        const std::string name = Data::ToString(static_cast<Data::BatType>(bat));
        ResourcesController::RegisterTemplate(
            assets, ResourcesController::BATS_PATH + name,
            [bat](SceneObject& root) { Art::BuildBat(root, bat); });
    }
    ResourcesController::RegisterTemplate(assets, GunTemplatePath, &BuildGunTemplate);
    ResourcesController::RegisterTemplate(assets, BallTemplatePath, &BuildBallTemplate);
    // The settings are copied into the builder, since the caller's object may be gone when a
    // window is made.
    ResourcesController::RegisterTemplate(
        assets, WindowTemplatePath,
        [settings](SceneObject& root) { BuildWindowTemplate(root, settings); });
}

}  // namespace Crashyard
