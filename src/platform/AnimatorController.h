#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/NameHash.h"

namespace Platform {

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // HashName(name), what Animator::StringToHash gives
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

enum class AnimatorConditionMode {
    If,     // the trigger is set, or the bool is true
    IfNot,  // the bool is false
    Greater,
    Less,
};

struct AnimatorCondition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    int id = 0;
    AnimationClipPtr clip;
    float speed = 1.0f;
    bool loop = false;  // the clip's own setting unless changed
};

// A way from one state to another. It is taken when all its conditions hold and, with an exit
// time, once the state has played that far (1 = the clip's end). A trigger in its conditions is
// used up when it is taken. A transition from any state never leads back into the state it
// would leave unless allowed to.
struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;      // normalized time of the state left
    float fadeDuration = 0.0f;  // seconds of cross-fade between the two poses
    bool canTransitionToSelf = false;

    AnimatorTransition& WhenTrigger(std::string_view trigger);
    AnimatorTransition& WhenBool(std::string_view flag, bool value);
    AnimatorTransition& WhenFloatGreater(std::string_view parameter, float threshold);
    AnimatorTransition& WhenFloatLess(std::string_view parameter, float threshold);
    AnimatorTransition& AtExitTime(float normalizedTime = 1.0f);
    AnimatorTransition& FadeOver(float seconds);
    AnimatorTransition& AllowTransitionToSelf();
};

// The states a character's body can be in and the ways between them, shared by every copy of
// a model. Built by code at start-up:
//   auto controller = std::make_shared<AnimatorController>("Batter");
//   controller->AddTrigger("Swing");
//   controller->AddState("Idle", idleClip);            // the first state is the default
//   controller->AddState("Swing", swingClip);
//   controller->AddTransition("Idle", "Swing").WhenTrigger("Swing");
//   controller->AddTransition("Swing", "Idle").AtExitTime();
//   controller->AddAnyStateTransition("Celebrate").WhenBool("Celebration", true);
// Unknown names are logged; the transition is then kept out of play.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator") : name_(std::move(name)) {}
    // Shared by every copy of a model, never copied itself: its look-up points into its states.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& Name() const { return name_; }

    AnimatorController& AddTrigger(std::string_view name);
    AnimatorController& AddBool(std::string_view name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string_view name, float defaultValue = 0.0f);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(int id) const;

    AnimatorState& AddState(std::string_view name, AnimationClipPtr clip, float speed = 1.0f);
    const std::deque<AnimatorState>& States() const { return states_; }
    // The state at an index, or null: what a playing figure asks several times a step.
    const AnimatorState* StateAt(int index) const {
        return index >= 0 && index < static_cast<int>(stateAt_.size())
                   ? stateAt_[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    // The index of the state, or −1.
    int FindState(std::string_view name) const;
    int FindState(int id) const;
    int DefaultState() const { return defaultState_; }
    void SetDefaultState(std::string_view name);

    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    const std::deque<AnimatorTransition>& Transitions() const { return transitions_; }

private:
    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorTransition& Discarded();

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;           // what Add… hands out stays where it is
    std::vector<const AnimatorState*> stateAt_;  // the same states, found without the deque's walk
    std::deque<AnimatorTransition> transitions_;
    AnimatorTransition discarded_;  // what a transition between unknown states is written into
    int defaultState_ = -1;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Platform
