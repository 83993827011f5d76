#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Matrix4.h"
#include "platform/SceneObject.h"

namespace Platform {

// The eye of a scene: it looks along its object's forward axis (+Z), with +Y up. The main camera
// is the one the backend draws the world through (RenderQueries::MainCamera).
class Camera : public Behaviour {
public:
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    // Vertical, in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClip() const { return nearClip_; }
    float FarClip() const { return farClip_; }
    void SetClipPlanes(float nearClip, float farClip) {
        nearClip_ = nearClip;
        farClip_ = farClip;
    }
    // Orthographic cameras show a fixed height of the world (half of it is `size`) at any depth.
    bool Orthographic() const { return orthographic_; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographic(bool orthographic, float size = 5.0f) {
        orthographic_ = orthographic;
        orthographicSize_ = size;
    }
    ColorRgba BackgroundColor() const { return background_; }
    void SetBackgroundColor(ColorRgba color) { background_ = color; }

    // World to eye space, where the eye looks along −Z as OpenGL expects.
    Matrix4 ViewMatrix() const {
        const Matrix4 eyeToWorld =
            Matrix4::TRS(Object().Position(), Object().Rotation(), Vec3::One());
        return Matrix4::Scaling({1, 1, -1}) * eyeToWorld.Inverse();
    }
    Matrix4 ProjectionMatrix(float aspect) const {
        return orthographic_ ? Matrix4::Orthographic(orthographicSize_, aspect, nearClip_, farClip_)
                             : Matrix4::Perspective(fieldOfView_, aspect, nearClip_, farClip_);
    }

private:
    bool main_ = true;
    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    ColorRgba background_{0.45f, 0.7f, 0.95f, 1.0f};
};

}  // namespace Platform
