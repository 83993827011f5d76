#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/NameHash.h"
#include "platform/PresentationOrder.h"
#include "platform/Ref.h"

namespace Platform {

class SceneObject;

// Plays a controller's states on a jointed figure: each step it follows the transitions whose
// conditions hold, moves the playing clip on in game time (a time scale of 0 freezes it), raises
// ClipEvent for every event the clip passed, and poses the body parts (child objects found by
// the tracks' paths) by their local position, rotation and scale. Parts the clips never move
// are left alone; the rest return to the pose they had when the animator was first shown
// wherever the playing clip does not key them.
//
// It steps in Update at PresentationUpdateOrder, after the game's own behaviours: a trigger set
// in this frame's Update is taken in this frame, and a clip event ("BallPitched") reaches the
// game before LateUpdate, as it would from any engine's animation pass. Tests can call Advance.
//
// Events: an event fires once each time the clip passes its time, also when one large step
// jumps over it, once per loop for looping clips; an event at time 0 fires when the state
// begins. A state that is being faded out raises no more events.
//
// The pose is put on the parts when one of them, or anything on them, is looked at or drawn
// (see SceneObject::AwaitPose), as it stood when the step made it: headless, nobody looks at
// most figures, and posing every part every frame was a third of a frame.
//
// Hidden, the animator forgets where it was: shown again, it starts in the default state with
// every parameter at its default, unless SetKeepStateOnDisable(true). Parameters set while it is
// hidden are kept for its showing. Back in the object pool it forgets in any case, also what was
// set out of sight, so a copy's next use starts idle.
class Animator : public Behaviour {
public:
    static constexpr int StringToHash(std::string_view name) { return HashName(name); }

    Event<const std::string&> ClipEvent;

    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(int id) { SetFlag(id, true, {}); }
    void SetTrigger(std::string_view name) { SetFlag(StringToHash(name), true, name); }
    void ResetTrigger(int id) { SetFlag(id, false, {}); }
    void ResetTrigger(std::string_view name) { SetFlag(StringToHash(name), false, name); }
    bool IsTriggerSet(int id) const { return GetFlag(id); }
    bool IsTriggerSet(std::string_view name) const { return GetFlag(StringToHash(name)); }
    void SetBool(int id, bool value) { SetFlag(id, value, {}); }
    void SetBool(std::string_view name, bool value) { SetFlag(StringToHash(name), value, name); }
    bool GetBool(int id) const { return GetFlag(id); }
    bool GetBool(std::string_view name) const { return GetFlag(StringToHash(name)); }
    void SetFloat(int id, float value) { SetNumber(id, value, {}); }
    void SetFloat(std::string_view name, float value) {
        SetNumber(StringToHash(name), value, name);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    // Jumps to the start of a state at once, without a fade.
    void Play(std::string_view stateName);
    // Jumps, without a fade, into a state so that the frame shows it `secondsAfter` past one of its
    // clip's events (events before there are passed by; this frame's own step, when it is still to
    // come, is allowed for); false, and nothing changes, when the state or the event is not there.
    // A swing that meets the ball is shown from the moment of contact.
    bool PlayFromEvent(std::string_view stateName, std::string_view eventName, float secondsAfter);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // How far the current state has played: 1 is one whole clip; it goes on growing while a
    // looping clip repeats or a finished one holds its last pose.
    float NormalizedTime() const;
    bool IsInTransition() const { return fadingFrom_.state >= 0; }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    ~Animator() override;

    // Moves the animation on by `seconds` of game time.
    void Advance(float seconds);
    // Puts a pose still waiting on the parts; their transforms ask for it before any look.
    void ApplyWaitingPose();

    void Awake() override;
    void OnDisable() override;
    void OnDespawn() override;
    void Update() override;
    int UpdateOrder() const override { return PresentationUpdateOrder; }

private:
    struct ParameterValue {
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool flag = false;  // a trigger or a bool
        float number = 0.0f;
    };
    struct Binding {
        std::string path;
        Ref<SceneObject> target;
        Vec3 restPosition{};
        Quat restRotation{};
        Vec3 restScale{1, 1, 1};
        bool position = false;
        bool rotation = false;
        bool scale = false;
    };
    struct Playing {
        int state = -1;
        double time = 0.0;    // seconds into the clip, counting every loop
        bool atStart = true;  // events at time 0 are still due
    };
    // What the pose is made from, kept when the pose was due.
    struct Pose {
        Playing current;
        Playing fadingFrom;
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
    };
    struct PassedEvent {
        double when;
        const AnimationEvent* event;
    };

    void Bind();
    void RestorePose();
    void ResetParameters();
    void Forget();
    void Enter(int state, float fadeDuration);
    void EnterDefault();
    const AnimatorTransition* FindTransition() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool CanTake(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    double SecondsUntilExitTransition() const;
    const std::vector<const AnimatorTransition*>& OpenTransitions() const;
    std::vector<PassedEvent> AdvanceClocks(double step, bool reachesExit);
    void CollectEvents(const Playing& playing, double from, double to, bool includeFrom,
                       std::vector<PassedEvent>& passed) const;
    // False when a listener changed the state (its serial moved on) or destroyed the figure.
    bool RaiseEvents(const std::vector<PassedEvent>& passed, std::uint64_t serial);
    // The pose is due: it waits for the first look at a part.
    void ApplyPose();
    void PlacePose(const Pose& pose);
    void SampleInto(const Playing& playing, std::size_t binding, Vec3& position, Quat& rotation,
                    Vec3& scale) const;

    const AnimatorState* StateOf(const Playing& playing) const;
    double StateLength(const Playing& playing) const;
    double StateSpeed(const Playing& playing) const;
    double ClipTime(const Playing& playing) const;
    float NormalizedTimeOf(const Playing& playing) const;

    ParameterValue* FindValue(int id);
    const ParameterValue* FindValue(int id) const;
    void SetFlag(int id, bool value, std::string_view nameForLog);
    void SetNumber(int id, float value, std::string_view nameForLog);
    bool GetFlag(int id) const;
    void WarnUnknownParameter(int id, std::string_view name) const;

    AnimatorControllerPtr controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> trackOfBinding_;  // [state][binding]: the clip's track or −1
    Pose waitingPose_;
    bool poseWaiting_ = false;
    Playing current_;
    Playing fadingFrom_;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
    float speed_ = 1.0f;
    bool keepStateOnDisable_ = false;
    bool awake_ = false;
    bool bound_ = false;
    std::uint64_t serial_ = 0;        // grows whenever the state is changed from outside a step
    std::uint64_t updatedFrame_ = 0;  // the engine frame of the latest Update
    std::uint64_t parametersChanged_ = 0;  // grows whenever a parameter's value changes
    // The transitions whose conditions hold from the current state, in the order they are
    // looked at; worked out again only when the state or a parameter has changed.
    struct OpenFrom {
        const AnimatorController* controller = nullptr;
        std::size_t transitionCount = 0;
        int state = -1;
        std::uint64_t parametersChanged = 0;
        bool operator==(const OpenFrom&) const = default;
    };
    [[gnu::noinline]] const std::vector<const AnimatorTransition*>& FindOpenTransitions(
        const OpenFrom& now) const;
    mutable OpenFrom openFrom_;
    mutable bool openKnown_ = false;
    mutable std::vector<const AnimatorTransition*> open_;
};

}  // namespace Platform
