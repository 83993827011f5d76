#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/BehaviourCast.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {

class Animator;
class Engine;
class Scene;
struct Template;

// One object of a scene: a node of the object tree with a name, a shown/hidden state, a
// transform and behaviours. Objects are owned by their parent or, at the root, by their scene;
// everyone else holds Ref<SceneObject>. Create them through Engine (CreateObject, Instantiate)
// and destroy them through Engine::Destroy, which takes effect at the end of the frame.
class SceneObject final : public Lifetime {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Own state, and the effective one: shown only if every ancestor is shown too.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Engine& GetEngine() const { return *engine_; }
    Scene* GetScene() const;
    SceneObject* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(SceneObject* parent, bool keepWorldTransform = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    // A descendant by name, or by a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    Vec3 LocalPosition() const {
        TakeWaitingPose();
        return localPosition_;
    }
    void SetLocalPosition(Vec3 position) {
        TakeWaitingPose();
        localPosition_ = position;
        WorldMoved();
        ReportLayoutChange();
    }
    Quat LocalRotation() const {
        TakeWaitingPose();
        return localRotation_;
    }
    void SetLocalRotation(Quat rotation) {
        TakeWaitingPose();
        localRotation_ = rotation;
        WorldMoved();
        ReportLayoutChange();
    }
    Vec3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    // The same rotation as SetLocalEulerAngles, worked out from the angles only when the object,
    // or anything below it, is first looked at or drawn: a spinning ball turns every frame, and
    // headless nobody looks at its spin.
    void SetLocalEulerAnglesWhenLooked(Vec3 degrees);
    Vec3 LocalScale() const {
        TakeWaitingPose();
        return localScale_;
    }
    void SetLocalScale(Vec3 scale) {
        TakeWaitingPose();
        localScale_ = scale;
        WorldMoved();
        ReportLayoutChange();
    }

    Vec3 Position() const { return World().position; }
    void SetPosition(Vec3 position);
    Quat Rotation() const { return World().rotation; }
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const { return World().scale; }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        behaviour->hasUpdate_ = Detail::OverridesUpdate<T>();
        behaviour->hasLateUpdate_ = Detail::OverridesLateUpdate<T>();
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = BehaviourCast<T>(behaviour.get()); found && !found->destroying_) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetBehaviourInChildren(bool includeHidden = false) const {
        if (!includeHidden && !ActiveInHierarchy()) {
            return nullptr;
        }
        return FindInShownChildren<T>(includeHidden);
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeHidden = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeHidden);
        return found;
    }
    std::size_t BehaviourCount() const { return behaviours_.size(); }
    Behaviour& BehaviourAt(std::size_t index) const { return *behaviours_.at(index); }

    bool IsDestroying() const { return destroying_; }
    // Changes whenever the object or anything below it gains or loses a child or a behaviour:
    // what keeps facts about one subtree (a canvas, where it can be hit) asks it, so that balls
    // and effects coming and going elsewhere in the world leave those facts standing.
    std::uint64_t ShapeVersion() const { return shapeVersion_; }
    // A watched object tells the engine's LayoutVersion() when its transform, its shown state or
    // a behaviour of it changes while it is shown; a canvas watches the objects a pointer could
    // hit, so that the rest of the world, and the hidden screens' animations, move without
    // asking the UI to look at the pointer again.
    void WatchLayout() { layoutWatched_ = true; }
    void ReportLayoutChange() {
        if (layoutWatched_ && ActiveInHierarchy()) {
            ReportWatchedLayoutChange();
        }
    }
    // A watched object tells the engine's ActivationVersion() when it, or a behaviour of it, may
    // have been shown or hidden, or when it moved to another parent or scene; the UI's event
    // system watches its canvases and everything above them, so that balls and effects shown and
    // hidden elsewhere in the world leave the shown canvases as they were found.
    void WatchActivation() { activationWatched_ = true; }
    void ReportActivationChange() const {
        if (activationWatched_) {
            ReportWatchedActivationChange();
        }
    }
    // The template a pooled copy was made from; empty for objects not made by the pool.
    const Template* PoolTemplate() const { return poolTemplate_; }

private:
    friend class Animator;
    friend class Engine;
    friend class Scene;
    friend class ObjectPool;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeHidden) const {
        if (!includeHidden && !ActiveInHierarchy()) {
            return;
        }
        CollectInShownChildren<T>(found, includeHidden);
    }
    // Below an object known to be shown (or when hidden ones count too), a child is shown by its
    // own state alone: asking each one up to its root would make the walk quadratic in depth.
    bool ShownUnderShownParent() const { return activeSelf_ && !building_ && !destroying_; }
    template <class T>
    T* FindInShownChildren(bool includeHidden) const {
        if (T* own = GetBehaviour<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (!includeHidden && !child->ShownUnderShownParent()) {
                continue;
            }
            if (T* found = child->FindInShownChildren<T>(includeHidden)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void CollectInShownChildren(std::vector<T*>& found, bool includeHidden) const {
        for (const auto& behaviour : behaviours_) {
            if (auto* match = BehaviourCast<T>(behaviour.get()); match && !match->destroying_) {
                found.push_back(match);
            }
        }
        for (const auto& child : children_) {
            if (includeHidden || child->ShownUnderShownParent()) {
                child->CollectInShownChildren<T>(found, includeHidden);
            }
        }
    }

    // A part of an animated figure whose pose waits for a look (see Animator), or an object
    // whose turn waits as angles (SetLocalEulerAnglesWhenLooked): any read or write of its
    // transform, or of anything below it, places what waits first. One pose waits at a time;
    // another due on the object places the first one.
    void AwaitPose(Animator& animator);
    void PoseArrived(const Animator& animator);
    void TakeWaitingPose() const {
        if (poseWaiting_) {
            TakeWaitingPoseNow();
        }
    }
    void TakeWaitingPoseNow() const;

    // Where the object stands in the world, worked out from its parent's when first asked after
    // a change of its own transform or of any ancestor's. Bones and balls are read many times a
    // frame; walking up the tree on every read was most of a headless frame.
    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const WorldTransform& World() const {
        TakeWaitingPose();
        if (worldStale_) {
            RefreshWorld();
        }
        return world_;
    }
    void RefreshWorld() const;
    // A stale object's descendants are all stale too, so marking stops where it finds one.
    void WorldMoved();

    void ShapeChanged();
    void ReportWatchedLayoutChange();
    void ReportWatchedActivationChange() const;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    // Without a parent the object becomes a root of `rootScene`, or else of the scene it is in.
    void SetParentKeepingLocal(SceneObject* parent, Scene* rootScene = nullptr);

    Engine* engine_;
    Scene* scene_ = nullptr;  // the scene of the root; kept current on the root only
    SceneObject* parent_ = nullptr;
    std::string name_;
    bool activeSelf_ = true;
    bool building_ = false;  // a template is being built into it: not shown to anyone yet
    bool destroying_ = false;
    const Template* poolTemplate_ = nullptr;
    Vec3 localPosition_{};
    mutable Quat localRotation_{};  // mutable: a turn waiting as angles is placed on a look
    Vec3 localScale_{1, 1, 1};
    mutable WorldTransform world_;
    mutable bool worldStale_ = true;
    mutable bool poseWaiting_ = false;
    mutable bool anglesWaiting_ = false;
    Vec3 waitingAngles_{};
    std::uint64_t shapeVersion_ = 0;
    bool layoutWatched_ = false;
    bool activationWatched_ = false;
    mutable Ref<Animator> posingAnimator_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T>
T* Behaviour::GetBehaviour() const {
    return object_->GetBehaviour<T>();
}

}  // namespace Platform
