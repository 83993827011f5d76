#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Text3D.h"
#include "platform/Texture.h"

namespace Crashyard {

// One window of the building: whole until a hit ball arrives, then cracked, with splinters,
// sounds, and the points earned floating above it, or in a bonus game a coin flying off.
class Window final : public Platform::Behaviour {
public:
    // Scene data, filled in by the window's template.
    Platform::Ref<Platform::MeshRenderer> glassRenderer;
    std::vector<Platform::TexturePtr> crashedWindowAlternatives;
    std::vector<Platform::TexturePtr> perfectCrashAlternatives;
    Platform::TexturePtr defaultTexture;
    Platform::TemplatePtr BrokenGlass;
    Platform::TemplatePtr PerfectSmokeTemplate;
    Platform::TemplatePtr PerfectExplosionTemplate;
    Platform::TemplatePtr BonusCoinParticleTemplate;
    Platform::AudioClipPtr BombSound;
    Platform::AudioClipPtr BreakingWindowSound;
    Platform::Ref<Platform::Text3D> PointText;
    // Where the coin of a bonus game flies to: the coin counter of the scene.
    Platform::Vec3 bonusCoinTarget = DefaultBonusCoinTarget;

    static constexpr Platform::Vec3 DefaultBonusCoinTarget{41.63f, 131.5f, 216.98f};
    static inline const int MainTex = Platform::Material::BaseMap;
    static constexpr float pointTextTime = 1.0f;
    static constexpr float PointTextRise = 20.0f;
    static constexpr float CoinFlightSeconds = 1.0f;
    static constexpr const char* WholeName = "Window";
    static constexpr const char* BrokenName = "BrokenWindow";

    bool IsCrashed() const { return isCrashed; }
    Platform::SceneObject* SpawnedSmoke() const { return spawnedSmoke.Get(); }
    Platform::SceneObject* BrokenGlassObject() const { return brokenGlass.Get(); }

    void CrashWindow(bool isPerfectHit, int point, bool isBonusGame);
    void ShowPointText(const std::string& pointText);
    void SpawnBonusCoinParticle();

    void OnSpawn() override;
    void OnDespawn() override;

private:
    void SetGlass(const Platform::TexturePtr& texture);
    static Platform::TexturePtr AnyOf(const std::vector<Platform::TexturePtr>& textures);
    void ClearEffects();
    Platform::Task HidePointTextLater();

    bool isCrashed = false;
    Platform::Ref<Platform::SceneObject> spawnedSmoke;
    Platform::Ref<Platform::SceneObject> brokenGlass;
    Platform::Vec3 pointTextRestPosition{};
    bool pointTextRestKnown = false;
};

}  // namespace Crashyard
