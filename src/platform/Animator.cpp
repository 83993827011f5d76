/*
 * Runs a controller's states over time and poses the figure's parts from their clips. Bind links
 * the tracks to scene objects and records the rest pose; after that, Advance takes transitions,
 * moves the clocks, raises the events passed and leaves a snapshot of the pose waiting. The
 * snapshot is placed through the bindings and the controller, so it has to be placed before either
 * is replaced. Two counters guard the shared state: serial_ tells a running step that a listener
 * changed the state, and parametersChanged_ marks the kept list of open transitions as out of
 * date.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Platform {

namespace {

// A step that keeps finding transitions (states with no length that lead to each other) ends
// here; what is left of the step is dropped.
constexpr int MaxTransitionsPerStep = 8;
// A state without a clip, or with an empty one, lasts this long.
constexpr double ShortestStateLength = 1e-3;
// Exit times are reached when this close, so rounding never skips a transition.
constexpr double ExitTimeTolerance = 1e-6;

// CurrentStateName returns a reference, so the empty name has to outlive the call.
const std::string NoStateName;

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

Animator::~Animator() {
    // The parts were handed a reference to this animator by AwaitPose; this tells them the pose
    // has arrived before the animator goes.
    ApplyWaitingPose();
}

void Animator::SetController(AnimatorControllerPtr controller) {
    // Placing the pose reads the old controller and bindings, so it comes before both are dropped.
    // Restoring the parts afterwards lets the next Bind record their true rest pose instead of a
    // moment of the old clip.
    ApplyWaitingPose();
    RestorePose();
    bindings_.clear();
    trackOfBinding_.clear();
    bound_ = false;
    controller_ = std::move(controller);
    ResetParameters();
    current_ = {};
    fadingFrom_ = {};
    // Stops a step in progress when a listener swaps the controller, since that step still holds
    // pointers into the old one.
    ++serial_;
    // A template sets the controller before the figure's parts exist, so they are looked up when
    // the figure is first shown; a controller set later finds them at once.
    if (awake_) {
        Bind();
    }
}

void Animator::Awake() {
    awake_ = true;
    // Play, PlayFromEvent or Advance may have bound the figure already. Binding again would throw
    // away the state they entered and record an animated pose as the rest pose.
    if (controller_ && !bound_) {
        Bind();
    }
}

// Makes one binding for each distinct path in all the clips, and a table from state and binding to
// the clip's track. If state 0 keys "Body" and state 1 keys "Body" and then "Body/ArmR", there are
// two bindings, and the rows are {0, -1} and {0, 1}.
void Animator::Bind() {
    ApplyWaitingPose();
    bindings_.clear();
    trackOfBinding_.clear();
    bound_ = true;
    if (!controller_) {
        return;
    }
    const auto& states = controller_->States();
    trackOfBinding_.resize(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) {
        const AnimationClipPtr& clip = states[s].clip;
        if (!clip) {
            continue;
        }
        for (std::size_t t = 0; t < clip->Tracks().size(); ++t) {
            const AnimationTrack& track = clip->Tracks()[t];
            auto binding = std::find_if(bindings_.begin(), bindings_.end(),
                                        [&](const Binding& b) { return b.path == track.path; });
            if (binding == bindings_.end()) {
                Binding added;
                added.path = track.path;
                binding = bindings_.insert(bindings_.end(), std::move(added));
            }
            // The flags add up over all states. A part that one clip moves is therefore written in
            // every state, and goes back to its rest value where the playing clip has no keys for
            // it.
            binding->position |= track.AnimatesPosition();
            binding->rotation |= track.AnimatesRotation();
            binding->scale |= track.AnimatesScale();
            const auto index = static_cast<std::size_t>(binding - bindings_.begin());
            trackOfBinding_[s].resize(std::max(trackOfBinding_[s].size(), index + 1), -1);
            trackOfBinding_[s][index] = static_cast<int>(t);
        }
    }
    // Rows filled before later paths were found are still short; SampleInto indexes each row by
    // any binding.
    for (auto& tracks : trackOfBinding_) {
        tracks.resize(bindings_.size(), -1);
    }
    for (Binding& binding : bindings_) {
        SceneObject* target = binding.path.empty() ? &Object() : Object().Find(binding.path);
        if (target == nullptr) {
            Log::Warning("Animator \"" + controller_->Name() + "\" on \"" + Object().Name() +
                         "\" finds no part \"" + binding.path + "\"; its keys are skipped");
            // The binding stays in the list without a target, because the table refers to bindings
            // by index.
            continue;
        }
        binding.target = Ref<SceneObject>(target);
        binding.restPosition = target->LocalPosition();
        binding.restRotation = target->LocalRotation();
        binding.restScale = target->LocalScale();
    }
    EnterDefault();
    ApplyPose();
}

// Writes back just the channels that some clip animates, so a position set by other code survives
// when the clips only rotate the part.
void Animator::RestorePose() {
    for (const Binding& binding : bindings_) {
        SceneObject* target = binding.target.Get();
        if (target == nullptr) {
            continue;
        }
        if (binding.position) {
            target->SetLocalPosition(binding.restPosition);
        }
        if (binding.rotation) {
            target->SetLocalRotation(binding.restRotation);
        }
        if (binding.scale) {
            target->SetLocalScale(binding.restScale);
        }
    }
}

void Animator::ResetParameters() {
    // Counted even without a controller: a new controller could have the old one's address, and
    // the kept transitions must not pass for its own.
    ++parametersChanged_;
    parameters_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->Parameters()) {
        // Only a Bool takes its default flag; a trigger starts unset.
        parameters_.push_back(
            {parameter.id, parameter.type,
             parameter.type == AnimatorParameterType::Bool ? parameter.defaultBool : false,
             parameter.defaultFloat});
    }
}

void Animator::OnDisable() {
    if (!keepStateOnDisable_) {
        Forget();
    }
}

void Animator::OnDespawn() {
    // A copy that was out of sight when its use ended got no OnDisable for what that use set.
    Forget();
}

void Animator::Forget() {
    ResetParameters();
    if (!bound_) {
        return;  // the first showing binds the figure and enters the default state
    }
    EnterDefault();
    ApplyPose();
    // Reached when a listener hides the figure in the middle of a step and the state is not kept.
    // The moved serial ends that step, so it does not run on from the default state.
    ++serial_;
}

void Animator::Update() {
    // Noted before the step, so a listener that calls PlayFromEvent during it finds this frame's
    // step already spent.
    updatedFrame_ = GetEngine().GetTime().frameCount;
    Advance(GetEngine().GetTime().deltaTime);
}

// --- parameters ----------------------------------------------------------------------------------

namespace {
// Serves both the const and the non-const lookup. The pointer goes into the vector and holds until
// ResetParameters refills it.
template <class Values>
auto* FindIn(Values& values, int id) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [id](const auto& value) { return value.id == id; });
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

Animator::ParameterValue* Animator::FindValue(int id) {
    return FindIn(parameters_, id);
}

const Animator::ParameterValue* Animator::FindValue(int id) const {
    return FindIn(parameters_, id);
}

void Animator::WarnUnknownParameter(int id, std::string_view name) const {
    const std::string which =
        name.empty() ? "#" + std::to_string(id) : "\"" + std::string(name) + "\"";
    Log::Warning("Animator on \"" + Object().Name() + "\" has no parameter " + which);
}

void Animator::SetFlag(int id, bool value, std::string_view nameForLog) {
    if (ParameterValue* parameter = FindValue(id)) {
        parameter->flag = value;
        // Counts even when the value stays the same, which costs no more than working out the open
        // transitions again.
        ++parametersChanged_;
    } else {
        WarnUnknownParameter(id, nameForLog);
    }
}

void Animator::SetNumber(int id, float value, std::string_view nameForLog) {
    if (ParameterValue* parameter = FindValue(id)) {
        parameter->number = value;
        ++parametersChanged_;
    } else {
        WarnUnknownParameter(id, nameForLog);
    }
}

bool Animator::GetFlag(int id) const {
    const ParameterValue* parameter = FindValue(id);
    return parameter != nullptr && parameter->flag;
}

float Animator::GetFloat(int id) const {
    const ParameterValue* parameter = FindValue(id);
    return parameter != nullptr ? parameter->number : 0.0f;
}

// --- states --------------------------------------------------------------------------------------

const AnimatorState* Animator::StateOf(const Playing& playing) const {
    return controller_ ? controller_->StateAt(playing.state) : nullptr;
}

// Never zero, because ClipTime, NormalizedTimeOf and CollectEvents divide by it.
double Animator::StateLength(const Playing& playing) const {
    const AnimatorState* state = StateOf(playing);
    const double length = state != nullptr && state->clip ? state->clip->Length() : 0.0;
    return std::max(length, ShortestStateLength);
}

double Animator::StateSpeed(const Playing& playing) const {
    const AnimatorState* state = StateOf(playing);
    return state != nullptr ? state->speed : 0.0;
}

// The playing time itself keeps growing and is folded into the clip only here. At 3.0 seconds, a
// clip of 1.2 seconds is sampled at 0.6 when it loops and at 1.2 when it does not.
double Animator::ClipTime(const Playing& playing) const {
    const AnimatorState* state = StateOf(playing);
    const double length = StateLength(playing);
    if (state != nullptr && state->loop) {
        return std::fmod(playing.time, length);
    }
    return std::min(playing.time, length);
}

float Animator::NormalizedTimeOf(const Playing& playing) const {
    return static_cast<float>(playing.time / StateLength(playing));
}

float Animator::NormalizedTime() const {
    return NormalizedTimeOf(current_);
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* state = StateOf(current_);
    return state != nullptr ? state->name : NoStateName;
}

bool Animator::IsInState(std::string_view stateName) const {
    const AnimatorState* state = StateOf(current_);
    return state != nullptr && state->id == HashName(stateName);
}

// At most two states are blended. A fade that starts during another one replaces fadingFrom_, and
// the state that was still fading out leaves the pose at once. The serial is left to the callers,
// because Take comes here within a step, where a changed serial would be read as a listener's
// doing.
void Animator::Enter(int state, float fadeDuration) {
    if (fadeDuration > 0.0f && current_.state >= 0) {
        fadingFrom_ = current_;
        fadeElapsed_ = 0.0;
        fadeDuration_ = fadeDuration;
    } else {
        fadingFrom_ = {};
        fadeDuration_ = 0.0;
    }
    current_ = {state, 0.0, true};
}

void Animator::EnterDefault() {
    fadingFrom_ = {};
    // Without a default state the index stays at -1, and both Advance and ApplyPose then do
    // nothing.
    current_ = {};
    if (controller_ && controller_->DefaultState() >= 0) {
        Enter(controller_->DefaultState(), 0.0f);
    }
}

void Animator::Play(std::string_view stateName) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Error("Animator on \"" + Object().Name() + "\" has no state \"" +
                   std::string(stateName) + "\" to play");
        return;
    }
    // Bind enters the default state, so it has to run before the requested state is entered.
    if (!bound_) {
        Bind();
    }
    Enter(state, 0.0f);
    ++serial_;
    ApplyPose();
}

bool Animator::PlayFromEvent(std::string_view stateName, std::string_view eventName,
                             float secondsAfter) {
    // The state, its clip and the event are all looked up before anything is touched, which is
    // what lets a false result leave the animator as it was.
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        return false;
    }
    const AnimationClipPtr& clip = controller_->States()[static_cast<std::size_t>(state)].clip;
    if (!clip) {
        return false;
    }
    const auto& events = clip->Events();
    const auto event = std::find_if(events.begin(), events.end(),
                                    [&](const AnimationEvent& e) { return e.name == eventName; });
    if (event == events.end()) {
        return false;
    }
    if (!bound_) {
        Bind();
    }
    Enter(state, 0.0f);
    const Time& time = GetEngine().GetTime();
    // Scaled by both speeds, as Advance will scale it; StateSpeed needs the new state, so Enter
    // comes first. For an event at 0.55, shown 0.1 later with a step of 0.02 to come at normal
    // speed, the clock is set to 0.63 and Update brings it to 0.65. A hidden or disabled animator
    // has no step to allow for.
    const double stepStillToCome =
        updatedFrame_ != time.frameCount && IsActiveAndEnabled()
            ? static_cast<double>(time.deltaTime) * speed_ * StateSpeed(current_)
            : 0.0;
    current_.time =
        std::max(0.0, static_cast<double>(event->time) +
                          std::max(0.0, static_cast<double>(secondsAfter)) - stepStillToCome);
    // A start past 0 must not raise the events at time 0.
    current_.atStart = current_.time <= 0.0;
    ++serial_;
    ApplyPose();
    return true;
}

// --- transitions ---------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // Every condition has to hold, so a transition without conditions is open at once and waits
    // for nothing but its exit time, if it has one.
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue* value = FindValue(condition.parameter);
        // A condition on an unknown parameter fails in every mode, IfNot included.
        if (value == nullptr) {
            return false;
        }
        const bool holds = [&] {
            switch (condition.mode) {
                case AnimatorConditionMode::If:
                    return value->flag;
                case AnimatorConditionMode::IfNot:
                    return !value->flag;
                case AnimatorConditionMode::Greater:
                    return value->number > condition.threshold;
                case AnimatorConditionMode::Less:
                    return value->number < condition.threshold;
            }
            return false;
        }();
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::CanTake(const AnimatorTransition& transition) const {
    const bool fromHere = transition.from == current_.state;
    // Without the check on the target, a bool that stays true would restart its state over and
    // over.
    const bool fromAny = transition.from == AnimatorTransition::AnyState &&
                         (transition.to != current_.state || transition.canTransitionToSelf);
    return (fromHere || fromAny) && ConditionsHold(transition);
}

// A step asks this three or four times, nearly always of the same state and parameters: the
// answer kept is given back without the set-up of working it out.
const std::vector<const AnimatorTransition*>& Animator::OpenTransitions() const {
    // The number of transitions is part of the key, so one added to the same controller later is
    // noticed.
    const OpenFrom now{controller_.get(), controller_ ? controller_->Transitions().size() : 0,
                       current_.state, parametersChanged_};
    if (openKnown_ && openFrom_ == now) {
        return open_;
    }
    return FindOpenTransitions(now);
}

// Exit times are left out on purpose: they depend on the clock, which moves every step, and would
// make the kept list useless. FindTransition and SecondsUntilExitTransition check them on top of
// it.
const std::vector<const AnimatorTransition*>& Animator::FindOpenTransitions(
    const OpenFrom& now) const {
    open_.clear();
    openFrom_ = now;
    openKnown_ = true;
    if (!controller_ || current_.state < 0) {
        return open_;
    }
    // Transitions from any state are looked at first, like an interruption of the current one.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : controller_->Transitions()) {
            if ((transition.from == AnimatorTransition::AnyState) == anyState &&
                CanTake(transition)) {
                open_.push_back(&transition);
            }
        }
    }
    return open_;
}

const AnimatorTransition* Animator::FindTransition() const {
    if (!controller_ || current_.state < 0) {
        return nullptr;
    }
    // Loops are not folded away here. An exit time of 0.9 stays reached at 1.4, and one of 2.5
    // waits until the middle of the third pass.
    const double normalized = current_.time / StateLength(current_);
    for (const AnimatorTransition* transition : OpenTransitions()) {
        if (transition->hasExitTime && normalized + ExitTimeTolerance < transition->exitTime) {
            continue;
        }
        // The first match wins, so the order of the open list is the priority.
        return transition;
    }
    return nullptr;
}

void Animator::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        ParameterValue* value = FindValue(condition.parameter);
        // Using up the trigger makes one SetTrigger cause one transition; bools and numbers stay
        // as they are.
        if (value != nullptr && value->type == AnimatorParameterType::Trigger) {
            value->flag = false;
            ++parametersChanged_;
        }
    }
    Enter(transition.to, transition.fadeDuration);
}

// The result is in seconds of the step, before the state's own speed. With a length of 2, an exit
// time of 0.75, a clock at 1.0 and a state speed of 2, the exit lies at 1.5 and is 0.25 seconds
// away. Infinity means that no open transition waits for an exit time.
double Animator::SecondsUntilExitTransition() const {
    double soonest = std::numeric_limits<double>::infinity();
    const double speed = StateSpeed(current_);
    if (!controller_ || !(speed > 0.0)) {
        return soonest;
    }
    const double length = StateLength(current_);
    for (const AnimatorTransition* transition : OpenTransitions()) {
        if (!transition->hasExitTime) {
            continue;
        }
        const double exitAt = transition->exitTime * length;
        soonest = std::min(soonest, std::max(0.0, exitAt - current_.time) / speed);
    }
    return soonest;
}

// --- stepping ------------------------------------------------------------------------------------

void Animator::Advance(float seconds) {
    if (!controller_ || !(seconds > 0.0f) || !(speed_ > 0.0f)) {
        return;
    }
    if (!bound_) {
        Bind();
    }
    if (current_.state < 0) {
        return;
    }
    const std::uint64_t serial = serial_;
    double remaining = static_cast<double>(seconds) * speed_;
    // Tried before the clocks move, so a trigger set earlier in the frame gives the whole step to
    // the new state.
    if (const AnimatorTransition* transition = FindTransition()) {
        Take(*transition);
    }
    // The step is cut at each exit time, and the new state gets what is left. With 0.5 seconds to
    // go and an exit in 0.2, the old state plays 0.2 and the next one 0.3.
    for (int slice = 0; slice < MaxTransitionsPerStep && remaining > 0.0; ++slice) {
        const double untilExit = SecondsUntilExitTransition();
        const bool reachesExit = untilExit <= remaining;
        const double step = reachesExit ? untilExit : remaining;
        remaining -= step;
        // No member may be touched after a false result, as the animator may be gone. If it is
        // still there, Play, PlayFromEvent or Forget has already left its own pose.
        if (!RaiseEvents(AdvanceClocks(step, reachesExit), serial)) {
            return;  // a listener changed the state, hid the figure or destroyed it
        }
        const AnimatorTransition* transition = FindTransition();
        if (transition == nullptr) {
            break;
        }
        Take(*transition);
    }
    ApplyPose();
}

// Hands the passed events back instead of raising them, so all clocks are up to date before a
// listener runs and can change the state.
std::vector<Animator::PassedEvent> Animator::AdvanceClocks(double step, bool reachesExit) {
    std::vector<PassedEvent> passed;
    const double from = current_.time;
    const bool includeFrom = current_.atStart;
    current_.atStart = false;
    current_.time += step * StateSpeed(current_);
    if (reachesExit) {
        // Land exactly on the exit time rather than a rounding error short of it.
        double exitAt = std::numeric_limits<double>::infinity();
        for (const AnimatorTransition* transition : OpenTransitions()) {
            if (transition->hasExitTime) {
                exitAt = std::min(exitAt, transition->exitTime * StateLength(current_));
            }
        }
        // The exit may lie behind the clock, for instance at 0 in a state just entered; the clock
        // never runs backwards to meet it.
        current_.time = std::max(from, std::max(current_.time, exitAt));
    }
    CollectEvents(current_, from, current_.time, includeFrom, passed);

    if (fadingFrom_.state >= 0) {
        // The old clip goes on moving while it blends out. The fade itself runs in step seconds,
        // whatever the speeds of the two states.
        fadingFrom_.time += step * StateSpeed(fadingFrom_);
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) {
            fadingFrom_ = {};
        }
    }
    return passed;
}

void Animator::CollectEvents(const Playing& playing, double from, double to, bool includeFrom,
                             std::vector<PassedEvent>& passed) const {
    const AnimatorState* state = StateOf(playing);
    if (state == nullptr || !state->clip || state->clip->Events().empty()) {
        return;
    }
    // The start is left out and the end counts, so an event at 0.5 fires once when one step ends
    // there and the next begins there. Only a state's first step includes its start.
    const auto isPassed = [&](double when) {
        return (includeFrom ? when >= from : when > from) && when <= to;
    };
    const double length = StateLength(playing);
    for (const AnimationEvent& event : state->clip->Events()) {
        if (!state->loop) {
            if (isPassed(event.time)) {
                passed.push_back({event.time, &event});
            }
            continue;
        }
        // The event recurs every loop: find the first pass at or after `from`, then each one
        // up to `to`.
        double loop = std::max(0.0, std::floor((from - event.time) / length));
        // The first pass tried can lie before `from`, and isPassed drops it. With a length of 1,
        // an event at 0.25 and a move from 1.9 to 3.4, the loop tries 1.25, 2.25 and 3.25 and
        // keeps the last two.
        for (double when = event.time + loop * length; when <= to;
             when = event.time + ++loop * length) {
            if (isPassed(when)) {
                passed.push_back({when, &event});
            }
        }
    }
    // Looping events were gathered event by event, so several loops in one step come out of order.
    // Events at the same moment keep the clip's order.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const PassedEvent& a, const PassedEvent& b) { return a.when < b.when; });
}

bool Animator::RaiseEvents(const std::vector<PassedEvent>& passed, std::uint64_t serial) {
    if (passed.empty()) {
        return true;  // most steps pass no event: no need to watch for a listener's destroy
    }
    const Ref<Animator> alive(this);
    for (const PassedEvent& event : passed) {
        const std::string name = event.event->name;  // the clip may go with its controller
        ClipEvent.Raise(name);
        // `alive` is asked first, because serial_ cannot be read once the animator is destroyed. A
        // swapped controller changes the serial too, which ends the loop before the next event
        // pointer into the old clip is followed.
        if (!alive || serial_ != serial) {
            return false;
        }
    }
    return true;
}

// --- the pose ------------------------------------------------------------------------------------

void Animator::SampleInto(const Playing& playing, std::size_t binding, Vec3& position,
                          Quat& rotation, Vec3& scale) const {
    const AnimatorState* state = StateOf(playing);
    if (state == nullptr || !state->clip) {
        return;
    }
    const int track = trackOfBinding_[static_cast<std::size_t>(playing.state)][binding];
    if (track < 0) {
        return;
    }
    const AnimationTrack& keys = state->clip->Tracks()[static_cast<std::size_t>(track)];
    const auto time = static_cast<float>(ClipTime(playing));
    // The caller passes the rest pose in, and a channel without keys leaves that value standing.
    position = keys.SamplePosition(time).value_or(position);
    rotation = keys.SampleRotation(time).value_or(rotation);
    scale = keys.SampleScale(time).value_or(scale);
}

void Animator::ApplyPose() {
    if (current_.state < 0) {
        return;
    }
    const bool partsAlreadyWaiting = poseWaiting_;
    // A copy of the states and clocks, so the pose shows the moment it was made even if the state
    // moves on before a part is looked at.
    waitingPose_ = {current_, fadingFrom_, fadeElapsed_, fadeDuration_};
    poseWaiting_ = true;
    if (partsAlreadyWaiting) {
        return;  // nothing has looked at a part since the last pose: they wait for this one
    }
    for (const Binding& binding : bindings_) {
        if (SceneObject* target = binding.target.Get()) {
            target->AwaitPose(*this);
        }
    }
}

void Animator::ApplyWaitingPose() {
    if (!poseWaiting_) {
        return;
    }
    // Cleared before any part is touched, so a request for the pose while it is being placed
    // returns at once instead of starting over.
    poseWaiting_ = false;
    for (const Binding& binding : bindings_) {
        if (SceneObject* target = binding.target.Get()) {
            target->PoseArrived(*this);
        }
    }
    PlacePose(waitingPose_);
}

void Animator::PlacePose(const Pose& pose) {
    const bool fading = pose.fadingFrom.state >= 0 && pose.fadeDuration > 0.0;
    // The weight is the new state's share: 0.05 seconds into a fade of 0.2 gives 0.25.
    const auto weight =
        fading ? static_cast<float>(std::clamp(pose.fadeElapsed / pose.fadeDuration, 0.0, 1.0))
               : 1.0f;
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        const Binding& binding = bindings_[b];
        SceneObject* target = binding.target.Get();
        if (target == nullptr) {
            continue;
        }
        Vec3 position = binding.restPosition;
        Quat rotation = binding.restRotation;
        Vec3 scale = binding.restScale;
        SampleInto(pose.current, b, position, rotation, scale);
        if (fading) {
            // The old state is sampled from the rest pose as well, so a part that only the new
            // clip keys fades in from rest.
            Vec3 fromPosition = binding.restPosition;
            Quat fromRotation = binding.restRotation;
            Vec3 fromScale = binding.restScale;
            SampleInto(pose.fadingFrom, b, fromPosition, fromRotation, fromScale);
            position = Lerp(fromPosition, position, weight);
            rotation = Slerp(fromRotation, rotation, weight);
            scale = Lerp(fromScale, scale, weight);
        }
        if (binding.position) {
            target->SetLocalPosition(position);
        }
        if (binding.rotation) {
            target->SetLocalRotation(rotation);
        }
        if (binding.scale) {
            target->SetLocalScale(scale);
        }
    }
}

}  // namespace Platform
