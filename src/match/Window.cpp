/*
 * Breaks a window and makes it whole again for its next use. CrashWindow changes the glass, state
 * and name, starts the effects and sounds, and ends with either the points or a flying coin. It
 * remembers the splinters and the smoke so that ClearEffects can remove them before another crash
 * or on despawn. OnSpawn then restores the glass, state, name and point label.
 */
#include "match/Window.h"

#include "match/IngameAudioController.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"

namespace Crashyard {

namespace {

void PlayWindowSound(const Platform::AudioClipPtr& clip) {
    if (auto audio = Controllers::IngameAudioController::Instance()) {
        audio->PlayAudio(clip);
    }
}

}  // namespace

// An empty list gives null, which SetGlass passes on as the texture. The index relies on Range
// leaving out its upper bound: three textures give 0, 1 or 2.
Platform::TexturePtr Window::AnyOf(const std::vector<Platform::TexturePtr>& textures) {
    if (textures.empty()) {
        return nullptr;
    }
    const int pick = Platform::Random::Global().Range(0, static_cast<int>(textures.size()));
    return textures[static_cast<std::size_t>(pick)];
}

void Window::SetGlass(const Platform::TexturePtr& texture) {
    if (Platform::MeshRenderer* glass = glassRenderer.Get()) {
        glass->Material().SetTexture(MainTex, texture);
    }
}

void Window::CrashWindow(bool isPerfectHit, int point, bool isBonusGame) {
    // A window hit a second time (a side with no whole window left) breaks afresh.
    ClearEffects();
    isCrashed = true;
    SetGlass(AnyOf(isPerfectHit ? perfectCrashAlternatives : crashedWindowAlternatives));
    Object().SetName(BrokenName);

    Platform::Engine& engine = GetEngine();
    const Platform::Vec3 position = Object().Position();
    if (BrokenGlass) {
        brokenGlass = Platform::Ref<Platform::SceneObject>(
            &engine.Instantiate(*BrokenGlass, position, Platform::Quat::Euler(0, 90, 0)));
    }
    PlayWindowSound(BreakingWindowSound);

    if (isPerfectHit) {
        if (PerfectSmokeTemplate) {
            spawnedSmoke = Platform::Ref<Platform::SceneObject>(&engine.Pool().Spawn(
                PerfectSmokeTemplate, position, Platform::Quat::Identity(), &Object()));
        }
        if (PerfectExplosionTemplate) {
            // Unlike the smoke, the explosion is not remembered, so ClearEffects does not touch
            // it.
            engine.Pool().Spawn(PerfectExplosionTemplate, position, Platform::Quat::Identity(),
                                &Object());
        }
        PlayWindowSound(BombSound);
    }

    if (isBonusGame) {
        SpawnBonusCoinParticle();
    } else {
        ShowPointText(std::to_string(point));
    }
}

void Window::ShowPointText(const std::string& pointText) {
    Platform::Text3D* text = PointText.Get();
    if (text == nullptr) {
        return;
    }
    Platform::SceneObject& label = text->Object();
    label.SetActive(true);
    text->SetText("+" + pointText);
    Platform::Tweens(GetEngine())
        .Move(label, {0, PointTextRise, 0}, 1.0f)
        .SetRelative()
        .SetEase(Platform::Ease::Linear);
    // Hiding runs on its own timer, pointTextTime, and does not wait for the one-second rise to
    // end.
    StartCoroutine(HidePointTextLater());
}

Platform::Task Window::HidePointTextLater() {
    co_await Platform::WaitForSeconds{pointTextTime};
    // Looked up again after the wait, since the label may have gone in the meantime.
    if (Platform::Text3D* text = PointText.Get()) {
        text->Object().SetActive(false);
    }
}

void Window::SpawnBonusCoinParticle() {
    if (!BonusCoinParticleTemplate) {
        return;
    }
    Platform::Engine& engine = GetEngine();
    Platform::SceneObject& coin = engine.Pool().Spawn(
        BonusCoinParticleTemplate, Object().Position(), Platform::Quat::Identity());
    // The callback holds a Ref to check that the coin still exists when the flight ends. It
    // captures the coin and the engine but not the window, so it does not need the window to be
    // there by then.
    const Platform::Ref<Platform::SceneObject> flying(&coin);
    Platform::Tweens(engine)
        .Move(coin, bonusCoinTarget, CoinFlightSeconds)
        .SetEase(Platform::Ease::Linear)
        .OnComplete([flying, &engine] {
            if (flying) {
                engine.Pool().Despawn(*flying);
            }
        });
}

// The smoke came from the pool and goes back to it; the splinters were made with Instantiate, so
// they are destroyed. With both references reset, a repeated call does nothing.
void Window::ClearEffects() {
    Platform::Engine& engine = GetEngine();
    if (Platform::SceneObject* smoke = spawnedSmoke.Get()) {
        engine.Pool().Despawn(*smoke);
    }
    spawnedSmoke.Reset();
    if (Platform::SceneObject* splinters = brokenGlass.Get()) {
        engine.Destroy(*splinters);
    }
    brokenGlass.Reset();
}

void Window::OnSpawn() {
    SetGlass(defaultTexture);
    isCrashed = false;
    Object().SetName(WholeName);
    if (Platform::Text3D* text = PointText.Get()) {
        // The points of the last use rose 20 units; they start from the same place every time.
        Platform::SceneObject& label = text->Object();
        // Read only on the first spawn, because on later ones the label may still stand where a
        // rise left it.
        if (!pointTextRestKnown) {
            pointTextRestPosition = label.LocalPosition();
            pointTextRestKnown = true;
        }
        // A rise still running would move the label away again after the reset, so its tweens are
        // stopped first.
        Platform::Tweens(GetEngine()).KillAll(label);
        label.SetLocalPosition(pointTextRestPosition);
        label.SetActive(false);
    }
}

void Window::OnDespawn() {
    ClearEffects();
}

}  // namespace Crashyard
