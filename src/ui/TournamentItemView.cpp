/*
 * Puts the frame and the two marks of a ladder item into the states Init is given. The frame fades
 * through its image's alpha, while the marks grow or shrink through their scale. Inactive and
 * Active take effect at once; the other states start a tween.
 */
#include "ui/TournamentItemView.h"

#include "platform/SceneObject.h"

#include "platform/Engine.h"
#include "platform/TweenManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweenTargets.h"

void TournamentItemView::Init(AnimationState frameState, AnimationState checkMarkState,
                              AnimationState failState) {
    if (_selectedFrame) {
        SetSelectedFrameAnimation(frameState, *_selectedFrame);
    }
    if (_checkMark) {
        SetSelectedAnimation(checkMarkState, *_checkMark);
    }
    if (_failMark) {
        SetSelectedAnimation(failState, *_failMark);
    }
}

void TournamentItemView::SetSelectedFrameAnimation(AnimationState state,
                                                   Platform::SceneObject& target) {
    if (state == AnimationState::Inactive) {
        target.SetActive(false);
        return;
    }
    target.SetActive(true);
    auto* image = target.GetBehaviour<Platform::UiImage>();
    // A target without an image is still shown, just without a fade.
    if (image == nullptr || state == AnimationState::Active) {
        return;
    }
    const bool appear = state == AnimationState::Appear;
    // The start value is set before the tween, so the fade covers the whole range: 0 to 1 for
    // Appear, otherwise 1 to 0.
    image->SetAlpha(appear ? 0.0f : 1.0f);
    const auto color = Platform::UiTweenTargets::Color(*image);
    Platform::Tweens(GetEngine())
        .Fade(*image, color.get, color.set, appear ? 1.0f : 0.0f, AnimationDuration);
}

void TournamentItemView::SetSelectedAnimation(AnimationState state, Platform::SceneObject& target) {
    if (state == AnimationState::Inactive) {
        target.SetActive(false);
        return;
    }
    target.SetActive(true);
    if (state == AnimationState::Active) {
        // Overwrites a scale left by an earlier animation, such as the 0 that a shrunken mark ends
        // on.
        target.SetLocalScale({1, 1, 1});
        return;
    }
    const bool appear = state == AnimationState::Appear;
    target.SetLocalScale(appear ? Platform::Vec3{0, 0, 0} : Platform::Vec3{1, 1, 1});
    // OutElastic overshoots the end value and swings around it before settling, so an appearing
    // mark briefly grows past full size.
    Platform::Tweens(GetEngine())
        .Scale(target, appear ? 1.0f : 0.0f, AnimationDuration)
        .SetEase(Platform::Ease::OutElastic);
}
