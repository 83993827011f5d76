#pragma once

namespace Platform {

// The game's trigonometry, exponentials and roots, worked out from + − × ÷ and square roots
// alone, so that every platform the game runs on gives the same bits: the C libraries' sin, cos,
// atan2, hypot, cbrt, exp and log differ in their last bit from one to another (and glibc's even
// from one processor to another), which would change a seeded match and its trace. Everything
// that moves, times, places or decides in the game goes through these; only what makes pictures
// and sounds (the meshes, textures and sounds built at start-up, the camera's projection) keeps
// the standard library. Each result is within a unit in the last place of the exact one.

float Sin(float radians);
float Cos(float radians);
struct SineAndCosine {
    float sine;
    float cosine;
};
// Both of one angle, the same bits as Sin and Cos, reducing the angle once: a turn about an axis
// needs the two of half its angle.
SineAndCosine SinCos(float radians);
// The angle of the point (x, y), in (−π, π], with the standard library's signs of zero.
float Atan2(float y, float x);
float Acos(float cosine);
float Hypot(float x, float y);
float Cbrt(float x);
// 2 to the power `exponent`.
float Exp2(float exponent);
// ln x for x > 0.
double NaturalLog(double x);

}  // namespace Platform
