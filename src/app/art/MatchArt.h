#pragma once

// The look of the match, made by code: characters, bats, the gun, the ball and its effects, the
// window and its effects, the building, and the sounds. These builders make only what is seen
// and heard; the match's behaviours (Character, Ball, Window, ...) are attached by the templates
// in app/MatchContent, which call these builders first.

#include <vector>

#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Template.h"
#include "platform/Texture.h"

namespace Crashyard::Art {

// Skin ids are the game's character types, 1 (Blue) to 18 (Mathilda); bat ids are the bat
// types, 1 (Brown) to 12 (Sweet). An id outside its range builds the first one.
inline constexpr int SkinCount = 18;
inline constexpr int BatCount = 12;

// The parts of a character that the match needs, all under the root it was built into.
struct CharacterRig {
    Platform::Ref<Platform::SceneObject> hand;         // balls ride here until the release
    Platform::Ref<Platform::SceneObject> batHitPoint;  // where bat meets ball
    Platform::Ref<Platform::SceneObject>
        ballEndPoint;                            // behind the batter: a missed ball ends here
    Platform::Ref<Platform::SceneObject> bat;    // the bat in the hand (a child of the hand)
    Platform::Ref<Platform::SceneObject> crown;  // above the head, hidden at first
    Platform::Ref<Platform::Animator> animator;  // on the root
    Platform::Ref<Platform::SkinnedMeshRenderer> body;  // on the root
};

// A jointed low-poly figure of the skin, facing −Z (towards the camera of the match), standing on
// the root's origin, about 10 world units tall. Its animator has the triggers "Swing", "Pitch"
// and "Fail", the flags "Celebration", "Crying" and "MenuIdle", and the clip of "Pitch" raises
// the clip event "BallPitched" at the frame the ball leaves the hand. Its bat is the template bat
// of the skin (BuildBat) at a local scale of 4 under the hand; the crown starts hidden.
CharacterRig BuildCharacter(Platform::SceneObject& root, int skinId);

// The name of a skin as the assets know it ("Blue", "BasketballPlayer", ... "Mathilda").
const char* SkinName(int skinId);
const char* BatName(int batId);
// The colour that stands for a skin on name plates and trails.
Platform::ColorRgba SkinColor(int skinId);

// A bat, built along +Y from the root (the handle at the origin), about 1.2 units long at scale 1.
void BuildBat(Platform::SceneObject& root, int batId);

// The gun of bonus games: a cannon on a stand, muzzle pointing −Z. `muzzle` is where balls appear.
struct GunRig {
    Platform::Ref<Platform::SceneObject> muzzle;
};
GunRig BuildGun(Platform::SceneObject& root);

// The ball: `ballObject` (the ball's look) and `bombObject` (the bomb of a revealed trick ball,
// hidden at first) and three trails, particle effects under the root: the pitch trail (its start
// colour is set per pitch), the perfect-hit trail and the bonus-game trail, all hidden at first.
struct BallRig {
    Platform::Ref<Platform::SceneObject> ballObject;
    Platform::Ref<Platform::SceneObject> bombObject;
    Platform::Ref<Platform::SceneObject> pitchTrail;
    Platform::Ref<Platform::SceneObject> perfectHitTrail;
    Platform::Ref<Platform::SceneObject> bonusGamePitchTrail;
};
BallRig BuildBall(Platform::SceneObject& root);

// One-shot effects, each a particle effect that goes back to the object pool by itself when done.
Platform::TemplatePtr HitEffectTemplate();      // sparks at the bat
Platform::TemplatePtr BombExplosionTemplate();  // a trick ball hit by the player
Platform::TemplatePtr PerfectExplosionTemplate();
Platform::TemplatePtr PerfectSmokeTemplate();  // stays on a window until it is returned
Platform::TemplatePtr BrokenGlassTemplate();   // splinters: made and destroyed without the pool
Platform::TemplatePtr BonusCoinTemplate();     // the coin that flies off a window in bonus games

// A window of the building: a frame and a glass pane 17.92 wide and 7.093 high centred on the
// root, facing −Z. `glass` carries the pane's MeshRenderer (its material's "_BaseMap" shows whole
// or broken glass); `pointText` a hidden Text3D above the pane for the points.
struct WindowRig {
    Platform::Ref<Platform::SceneObject> glass;
    Platform::Ref<Platform::SceneObject> pointText;
};
WindowRig BuildWindow(Platform::SceneObject& root);
Platform::TexturePtr WholeGlassTexture();
std::vector<Platform::TexturePtr> CrackedGlassTextures();  // at least three, normal hits
std::vector<Platform::TexturePtr> PerfectCrackTextures();  // at least three, perfect hits

// The building the windows sit on; its MeshRenderer's material has "_BaseColor" set per match.
// Its front faces −Z at z = 0; the two window grids of a match fill its upper front, left (the
// player's) and right (the bot's); the bonus grid spans both.
struct BuildingRig {
    Platform::Ref<Platform::SceneObject> body;
    Platform::Ref<Platform::SceneObject> playerWindowStartPoint;  // top-left of the player's grid
    Platform::Ref<Platform::SceneObject> botWindowStartPoint;     // top-left of the bot's grid
};
BuildingRig BuildBuilding(Platform::SceneObject& root);
std::vector<Platform::ColorRgba> BuildingColors();

// Effects of the match's end and of bonus games.
void BuildConfetti(Platform::SceneObject& root);
void BuildFirework(Platform::SceneObject& root);
void BuildCoinImage(Platform::SceneObject& root);  // the coin symbol shown in bonus games

// Sounds, made once and shared.
Platform::AudioClipPtr BatHitSound();
Platform::AudioClipPtr BombSound();
Platform::AudioClipPtr BreakingWindowSound();
Platform::AudioClipPtr ExplosionSound();
// A short bright tick, like a metronome's: the rings' optional mark of the perfect moment.
Platform::AudioClipPtr TimingTickSound();

// A picture of a skin's face for portraits and shop items, and of a bat, square, made by code.
Platform::TexturePtr SkinPortrait(int skinId);
Platform::TexturePtr BatPicture(int batId);

}  // namespace Crashyard::Art
