#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/AnimationState.h"

// One round of the tournament ladder: the selection frame of the round to play next, and the
// check or fail mark of a round played.
class TournamentItemView : public Platform::Behaviour {
public:
    static constexpr float AnimationDuration = 2.0f;

    Platform::Ref<Platform::SceneObject> _selectedFrame;
    Platform::Ref<Platform::SceneObject> _checkMark;
    Platform::Ref<Platform::SceneObject> _failMark;

    void Init(AnimationState frameState, AnimationState checkMarkState, AnimationState failState);

private:
    void SetSelectedFrameAnimation(AnimationState state, Platform::SceneObject& target);
    void SetSelectedAnimation(AnimationState state, Platform::SceneObject& target);
};
