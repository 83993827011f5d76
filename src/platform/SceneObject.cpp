/*
 * Keeps one node of the scene tree consistent while it is shown, hidden, reparented, moved and
 * posed. World transforms are cached: a change marks the node and its descendants stale, and the
 * next read rebuilds the cache from the parent's. A pose or a turn may also wait unplaced until
 * the transform is read or written. Reparenting moves ownership between child lists and scene
 * roots, raises the shape counters on both sides, and lastly tells the engine if the object became
 * shown or hidden.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first, then the behaviours; the engine has already called their hooks.
    children_.clear();
    // Cleared by hand because members die in reverse order of declaration, which would take the
    // behaviours before the children.
    behaviours_.clear();
}

// Climbs to the root because a child's own scene_ is cleared when it gets a parent; null if the
// root is in no scene.
Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->scene_;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_ || node->building_ || node->destroying_) {
            return false;
        }
        if (node->parent_ == nullptr && node->scene_ != nullptr && node->scene_->building_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    ReportActivationChange();
    // ReportLayoutChange tests only the state after the change and would miss an object being
    // hidden, so both states are asked here.
    if (layoutWatched_ && (wasActive || ActiveInHierarchy())) {
        ReportWatchedLayoutChange();
    }
    if (ActiveInHierarchy() != wasActive) {
        engine_->PropagateActivation(*this, !wasActive);
    }
}

void SceneObject::ShapeChanged() {
    // Only a canvas that took part in a hit test watches itself: a ball or an effect coming or
    // going elsewhere in the world has no canvas above it to tell.
    bool belowWatched = false;
    for (SceneObject* node = this; node != nullptr; node = node->parent_) {
        ++node->shapeVersion_;
        belowWatched = belowWatched || node->layoutWatched_;
    }
    if (belowWatched) {
        engine_->LayoutChanged();
    }
}

void SceneObject::ReportWatchedLayoutChange() {
    engine_->LayoutChanged();
}

void SceneObject::ReportWatchedActivationChange() const {
    engine_->ActivationChanged();
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    // The owner is set before the engine hears of the behaviour. The reference stays good because
    // moving the unique_ptr does not move the behaviour itself.
    Behaviour& attached = *behaviour;
    attached.object_ = this;
    behaviours_.push_back(std::move(behaviour));
    engine_->OnBehaviourAttached(attached);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& owned) { return owned.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = parent_; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldTransform) {
    if (!keepWorldTransform) {
        SetParentKeepingLocal(parent);
        return;
    }
    // Read before the move, which changes the parent they are derived from.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    SetParentKeepingLocal(parent);
    SetPositionAndRotation(position, rotation);
    // parent_ is read, not parent, since a refused move leaves the old one in place. A world scale
    // of 6 under a parent scale of 2 becomes 3 locally; an axis where the parent's scale is zero
    // keeps the world value.
    const Vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : Vec3::One();
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                   divide(scale.z, parentScale.z)});
}

void SceneObject::SetParentKeepingLocal(SceneObject* parent, Scene* rootScene) {
    Scene* scene = GetScene();
    if (parent == parent_ && (parent != nullptr || rootScene == nullptr || rootScene == scene)) {
        return;
    }
    // A cycle would leave the objects owning each other and make climbs through parent_ endless.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("Cannot make \"" + name_ + "\" a child of itself or of its own child");
        return;
    }
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self;
    if (parent_ != nullptr) {
        // Told while the old ancestors can still be reached; the ShapeChanged call after the move
        // covers the new ones.
        parent_->ShapeChanged();
        self = parent_->DetachChild(*this);
    } else if (scene_ != nullptr) {
        auto& roots = scene_->roots_;
        const auto it = std::find_if(roots.begin(), roots.end(),
                                     [&](const auto& owned) { return owned.get() == this; });
        if (it != roots.end()) {
            self = std::move(*it);
            roots.erase(it);
        }
    }
    if (!self) {
        Log::Error("\"" + name_ + "\" has no owner and cannot be moved");
        return;
    }

    WorldMoved();
    engine_->TreeChanged();
    ReportActivationChange();
    if (parent != nullptr) {
        scene_ = nullptr;
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        // The fallback scene was read before detaching, while the climb to the old root still
        // worked.
        Scene* target = rootScene != nullptr ? rootScene
                        : scene != nullptr   ? scene
                                             : &engine_->Scenes().MainScene();
        scene_ = target;
        target->roots_.push_back(std::move(self));
    }
    ShapeChanged();

    if (ActiveInHierarchy() != wasActive) {
        engine_->PropagateActivation(*this, !wasActive);
    }
}

// Takes the path one name at a time among direct children. With "Arm/Hand", an "Arm" without a
// "Hand" does not end the search: the next child called "Arm" is tried too.
SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head && !child->destroying_) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            if (SceneObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneObject::AwaitPose(Animator& animator) {
    // Waiting angles also come through here, as posingAnimator_ is empty while they wait, so they
    // are placed before the animator takes over.
    if (poseWaiting_ && posingAnimator_.Get() != &animator) {
        TakeWaitingPoseNow();
    }
    if (!poseWaiting_) {
        poseWaiting_ = true;
        posingAnimator_ = Ref<Animator>(&animator);
    }
    WorldMoved();
}

void SceneObject::PoseArrived(const Animator& animator) {
    if (poseWaiting_ && posingAnimator_.Get() == &animator) {
        poseWaiting_ = false;
        posingAnimator_.Reset();
    }
}

// No WorldMoved is needed for the angles: the cache went stale when the wait began, and World()
// places what waits before it rebuilds.
void SceneObject::TakeWaitingPoseNow() const {
    if (anglesWaiting_) {
        anglesWaiting_ = false;
        poseWaiting_ = false;
        localRotation_ = Quat::Euler(waitingAngles_);
        return;
    }
    // The wait ends even if the animator is gone; the object then keeps the local values it had.
    if (Animator* animator = posingAnimator_.Get()) {
        animator->ApplyWaitingPose();
    }
    poseWaiting_ = false;
    posingAnimator_.Reset();
}

void SceneObject::SetLocalEulerAnglesWhenLooked(Vec3 degrees) {
    if (!anglesWaiting_) {
        TakeWaitingPose();  // an animator's pose due here is placed, as a write of it would be
    }
    // Angles still waiting were never looked at: the new ones stand in their place.
    waitingAngles_ = degrees;
    anglesWaiting_ = true;
    poseWaiting_ = true;
    WorldMoved();
    ReportLayoutChange();
}

void SceneObject::RefreshWorld() const {
    if (parent_ == nullptr) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const WorldTransform& above = parent_->World();
        // Scale comes first, then rotation, then the shift: a local x of 1 under an unturned
        // parent at x 5 with scale 2 lands at 5 + 2 * 1 = 7.
        world_.position = above.position + above.rotation * Scale(above.scale, localPosition_);
        world_.rotation = Normalized(above.rotation * localRotation_);
        world_.scale = Scale(above.scale, localScale_);
    }
    worldStale_ = false;
}

void SceneObject::WorldMoved() {
    // Stopping here relies on RefreshWorld bringing the ancestors up to date first, so no object
    // is fresh below a stale one.
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    for (const auto& child : children_) {
        child->WorldMoved();
    }
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ != nullptr ? Normalized(parent_->Rotation().Inverse() * rotation)
                                        : rotation);
}

void SceneObject::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const WorldTransform& world = World();
    return world.position + world.rotation * Scale(world.scale, local);
}

// Undoes TransformPoint in reverse order: shift, turn, then scale. With position 5 and scale 2, an
// x of 7 goes back to 1; an axis of zero scale cannot be undone and gives 0.
Vec3 SceneObject::InverseTransformPoint(Vec3 point) const {
    const WorldTransform& world = World();
    const Vec3 rotated = world.rotation.Inverse() * (point - world.position);
    const Vec3 scale = world.scale;
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {divide(rotated.x, scale.x), divide(rotated.y, scale.y), divide(rotated.z, scale.z)};
}

}  // namespace Platform
