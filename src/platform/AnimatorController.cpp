/*
 * Fills an animator's tables of parameters, states and transitions through calls that can be
 * chained. Names are hashed into ids, and a transition stores the indices of its states, so both
 * states have to be added before a transition names them. A failed call logs an error and still
 * returns a usable object, which lets the rest of the chain run without touching the tables.
 */
#include "platform/AnimatorController.h"

#include <algorithm>

#include "platform/Log.h"

namespace Platform {

// --- transitions ---------------------------------------------------------------------------------

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string_view trigger) {
    conditions.push_back({HashName(trigger), AnimatorConditionMode::If, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string_view flag, bool value) {
    // The wanted value is kept in the mode, not as a number: WhenBool("Celebration", false) stores
    // IfNot.
    conditions.push_back(
        {HashName(flag), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatGreater(std::string_view parameter,
                                                         float threshold) {
    conditions.push_back({HashName(parameter), AnimatorConditionMode::Greater, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatLess(std::string_view parameter, float threshold) {
    conditions.push_back({HashName(parameter), AnimatorConditionMode::Less, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    hasExitTime = true;
    // Negative times become 0. There is no upper limit, so 2 stays 2, twice the clip's length.
    exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorTransition& AnimatorTransition::FadeOver(float seconds) {
    fadeDuration = std::max(0.0f, seconds);
    return *this;
}

AnimatorTransition& AnimatorTransition::AllowTransitionToSelf() {
    canTransitionToSelf = true;
    return *this;
}

// --- the controller ------------------------------------------------------------------------------

AnimatorController& AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter({std::string(name), HashName(name), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    return AddParameter(
        {std::string(name), HashName(name), AnimatorParameterType::Bool, defaultValue});
}

AnimatorController& AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    // The `false` fills defaultBool, which comes before defaultFloat in the struct; without it the
    // value would land in the wrong field.
    return AddParameter(
        {std::string(name), HashName(name), AnimatorParameterType::Float, false, defaultValue});
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    // Duplicates are judged by id alone, so the first parameter keeps its type and default even
    // when the second has another type.
    if (FindParameter(parameter.id) != nullptr) {
        Log::Error("Animator \"" + name_ + "\" already has a parameter \"" + parameter.name +
                   "\"; the second one is ignored");
        return *this;
    }
    parameters_.push_back(std::move(parameter));
    return *this;
}

const AnimatorParameter* AnimatorController::FindParameter(int id) const {
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [id](const AnimatorParameter& p) { return p.id == id; });
    // The pointer leads into a vector, so adding another parameter may invalidate it.
    return it == parameters_.end() ? nullptr : &*it;
}

AnimatorState& AnimatorController::AddState(std::string_view name, AnimationClipPtr clip,
                                            float speed) {
    AnimatorState& state = states_.emplace_back();
    // Growing a deque at its end leaves its elements in place, so this pointer and the returned
    // reference outlive later AddState calls. Both containers grow together, which keeps their
    // indices equal.
    stateAt_.push_back(&state);
    state.name = std::string(name);
    state.id = HashName(name);
    // Has to be read before the clip is moved away on the next line; a null clip counts as not
    // looping.
    state.loop = clip && clip->Loop();
    state.clip = std::move(clip);
    state.speed = std::max(0.0f, speed);
    // Only true for the first state, whose index is 0.
    if (defaultState_ < 0) {
        defaultState_ = 0;
    }
    return state;
}

int AnimatorController::FindState(std::string_view name) const {
    return FindState(HashName(name));
}

int AnimatorController::FindState(int id) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // The first match wins, so of two states with the same name the later one is never found
        // by name.
        if (states_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int state = FindState(name);
    if (state < 0) {
        Log::Error("Animator \"" + name_ + "\" has no state \"" + std::string(name) +
                   "\" to start in");
        return;
    }
    defaultState_ = state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int fromState = FindState(from);
    const int toState = FindState(to);
    if (fromState < 0 || toState < 0) {
        // When both names are unknown, only `from` is reported.
        Log::Error("Animator \"" + name_ + "\" has no state \"" +
                   std::string(fromState < 0 ? from : to) + "\"; add states before transitions");
        return Discarded();
    }
    AnimatorTransition& transition = transitions_.emplace_back();
    transition.from = fromState;
    transition.to = toState;
    return transition;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    const int toState = FindState(to);
    if (toState < 0) {
        Log::Error("Animator \"" + name_ + "\" has no state \"" + std::string(to) +
                   "\"; add states before transitions");
        return Discarded();
    }
    AnimatorTransition& transition = transitions_.emplace_back();
    // AnyState is −1, which can't clash with a real index because those start at 0.
    transition.from = AnimatorTransition::AnyState;
    transition.to = toState;
    return transition;
}

AnimatorTransition& AnimatorController::Discarded() {
    // Reset on each use so that conditions from one failed chain don't pile up in the next. The
    // object is not in transitions_, so Transitions() never shows it.
    discarded_ = AnimatorTransition{};
    return discarded_;
}

}  // namespace Platform
