#pragma once

namespace Platform::Gl::Shaders {

// Every program passes the same varyings from its vertex to its fragment shader and reads each of
// them whole: a software GPU builds a triangle set-up routine for each set of varyings a fragment
// shader reads, at the first draw (several milliseconds of the launch) and keeps it for good, so
// the lit and flat programs share one. What a program has no use for it reads times uNoVarying,
// never set and so 0.

// Lit, textured, vertex-coloured surfaces under one directional light, with a touch of distance
// haze so the far city reads as far.
inline constexpr const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vToEye;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vToEye = uCameraPosition - world.xyz;
    // Of unit length here once: a smooth face's corners carry their normals, and the pixels
    // between them take the blend. A flat face's corners carry none and keep it so: the pixel
    // finds the face's own.
    vNormal = aNormal == vec3(0.0) ? vec3(0.0) : normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Textured surfaces are built with TEXTURED defined; the others never sample a texture.
inline constexpr const char* LitFragmentTextured = "#version 300 es\n#define TEXTURED\n";
inline constexpr const char* LitFragmentUntextured = "#version 300 es\n";
// Full precision: a software GPU works half floats out with a conversion at every step, which
// made this pass twice as slow.
inline constexpr const char* LitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vToEye;
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform float uNoVarying;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uHazeColor;
uniform vec2 uHazeStartAndScale;  // the distance where haze begins, and 1 / its depth
uniform float uFarDistance;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uBaseMap, vUv) * uBaseColor * vColor;
#else
    vec4 albedo = uBaseColor * vColor + vec4(vUv * uNoVarying, 0.0, 0.0);
#endif
    // A flat face's normal, across the screen's slope of its surface, turned to the eye as the
    // lit side of any face is: its corners are shared with the faces around, so carry none.
    vec3 faceNormal = normalize(cross(dFdx(vToEye), dFdy(vToEye)));
    faceNormal = dot(faceNormal, vToEye) < 0.0 ? -faceNormal : faceNormal;
    vec3 normal = dot(vNormal, vNormal) > 0.0 ? (gl_FrontFacing ? vNormal : -vNormal) : faceNormal;
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    // One square root for both the rim and the haze: a software GPU pays for each.
    float eyeDistanceSquared = dot(vToEye, vToEye);
    float inverseEyeDistance = inversesqrt(eyeDistanceSquared);
    float eyeDistance = eyeDistanceSquared * inverseEyeDistance;
    // What stands past the yard, the city around it, is in full haze with its whole rim lit.
    float far = step(uFarDistance, eyeDistance);
    float edge = max(1.0 - max(dot(normal, vToEye) * inverseEyeDistance, 0.0), far);
    float rim = edge * edge * edge * 0.15;
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse) + rim;
    vec3 color = mix(lit, albedo.rgb, uUnlit);
    float haze = clamp((eyeDistance - uHazeStartAndScale.x) * uHazeStartAndScale.y, 0.0, 1.0);
    haze = max(haze, far);
    fragColor = vec4(mix(color, uHazeColor, haze * 0.55), albedo.a);
}
)";

// Camera-facing particles and flat pictures: colour times texture, no light.
inline constexpr const char* FlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vToEye;
void main() {
    // The flat batch has no normals, so this reads 0; from an attribute, as a constant would let
    // the shader compiler drop the varyings.
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    vToEye = -aNormal;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* FlatFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vToEye;
uniform sampler2D uTexture;
uniform float uNoVarying;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor + vec4((vNormal + vToEye) * uNoVarying, 0.0);
}
)";

// The scenery's picture put on the screen pixel for pixel, each with the depth it was drawn at.
// One triangle larger than the screen, made from the vertex number: no buffer to read.
inline constexpr const char* SceneryVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

inline constexpr const char* SceneryFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D uColor;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColor, pixel, 0);
    gl_FragDepth = texelFetch(uDepth, pixel, 0).r;
}
)";

}  // namespace Platform::Gl::Shaders
