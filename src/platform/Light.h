#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace Platform {

// The sun of a scene: a directional light shining along its object's forward axis (+Z). The
// ambient colour lights what the sun does not reach.
class Light : public Behaviour {
public:
    Vec3 Direction() const { return Normalized(Object().TransformDirection({0, 0, 1})); }

    ColorRgba Color() const { return color_; }
    void SetColor(ColorRgba color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    ColorRgba AmbientColor() const { return ambient_; }
    void SetAmbientColor(ColorRgba color) { ambient_ = color; }
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool castsShadows) { castsShadows_ = castsShadows; }

private:
    ColorRgba color_ = ColorRgba::White();
    float intensity_ = 1.0f;
    ColorRgba ambient_{0.4f, 0.4f, 0.45f, 1.0f};
    bool castsShadows_ = true;
};

}  // namespace Platform
