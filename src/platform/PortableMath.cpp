#include "platform/PortableMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Each function works in double and rounds to float once at the end, so a float result is within
// a unit in its last place. std::nearbyint, frexp, ldexp, copysign and sqrt are exact by the
// IEEE rules, so they are the same everywhere and serve here.

namespace Platform {

namespace {

constexpr double PiD = 3.14159265358979323846;
constexpr double HalfPiD = PiD / 2.0;
constexpr double Ln2 = 0.69314718055994530942;
constexpr double SqrtHalf = 0.70710678118654752440;
constexpr double Sqrt3 = 1.73205080756887729353;
constexpr double TanPiOverTwelve = 0.26794919243112270647;  // 2 − √3

// π/2 in three parts, the first two with their last 20 bits clear, so that k times each is
// exact for every quarter turn k below 2^20: angles up to about 1.6 million radians keep their
// precision when brought into [−π/4, π/4].
constexpr double HalfPiHigh = 1.57079632673412561417e+00;
constexpr double HalfPiMiddle = 6.07710050630396597660e-11;
constexpr double HalfPiLow = 2.02226624879595063154e-21;

constexpr double InverseFactorial(int n) {
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) {
        factorial *= i;
    }
    return 1.0 / factorial;
}

// The coefficients c[i] = term(Count − i) of a power series, highest power first: each one worked
// out by the compiler once, rounded as the processor would round it.
template <std::size_t Count, class Term>
constexpr std::array<double, Count> SeriesCoefficients(Term term) {
    std::array<double, Count> coefficients{};
    for (std::size_t i = 0; i < Count; ++i) {
        coefficients[i] = term(static_cast<int>(Count - i));
    }
    return coefficients;
}

// Σ term(n) · xⁿ for n = 1 ... Count, by Horner's scheme.
template <std::size_t Count>
double Series(const std::array<double, Count>& coefficients, double x) {
    double sum = 0.0;
    for (const double coefficient : coefficients) {
        sum = (sum + coefficient) * x;
    }
    return sum;
}

constexpr int Alternating(int i) {
    return i % 2 == 0 ? 1 : -1;
}

// sin r = r + r · Σ (−1)^i r^2i / (2i + 1)! for |r| ≤ π/4, to r¹⁹: past double precision there.
constexpr auto SinTerms =
    SeriesCoefficients<9>([](int i) { return Alternating(i) * InverseFactorial(2 * i + 1); });
// cos r = 1 + Σ (−1)^i r^2i / (2i)!, to r²⁰.
constexpr auto CosTerms =
    SeriesCoefficients<10>([](int i) { return Alternating(i) * InverseFactorial(2 * i); });
// atan t = t + t · Σ (−1)^i t^2i / (2i + 1) for |t| ≤ 2 − √3, to t³¹.
constexpr auto AtanTerms =
    SeriesCoefficients<15>([](int i) { return Alternating(i) / (2.0 * i + 1.0); });
// e^z = 1 + Σ zⁿ / n! for |z| ≤ ln 2 / 2, to z¹⁸.
constexpr auto ExpTerms = SeriesCoefficients<18>([](int n) { return InverseFactorial(n); });

double ExpNear(double z) {
    return 1.0 + Series(ExpTerms, z);
}

double SinNear(double r) {
    return r + r * Series(SinTerms, r * r);
}

double CosNear(double r) {
    return 1.0 + Series(CosTerms, r * r);
}

struct QuarterTurns {
    std::int64_t quadrant = 0;  // the quarter turns taken off, modulo 4
    double rest = 0.0;          // in [−π/4, π/4]
};

// k modulo 4, in 0..3, for a whole number k. The angles of a game are small: their count of
// quarter turns is taken as an integer, with no call into the C library, and only a huge one
// (past what a double counts exactly) goes through fmod.
std::int64_t QuadrantOf(double k) {
    constexpr double ExactWholeNumbers = 9007199254740992.0;  // 2^53
    if (std::fabs(k) < ExactWholeNumbers) {
        return static_cast<std::int64_t>(k) & 3;
    }
    return static_cast<std::int64_t>(std::fmod(k, 4.0) + 4.0) % 4;
}

QuarterTurns ReduceAngle(double radians) {
    const double k = std::nearbyint(radians / HalfPiD);
    const double rest = ((radians - k * HalfPiHigh) - k * HalfPiMiddle) - k * HalfPiLow;
    return {QuadrantOf(k), rest};
}

// sin of the reduced angle turned `quarterTurns` further.
double SinOfTurns(QuarterTurns turns, std::int64_t quarterTurns) {
    switch ((turns.quadrant + quarterTurns) % 4) {
        case 0:
            return SinNear(turns.rest);
        case 1:
            return CosNear(turns.rest);
        case 2:
            return -SinNear(turns.rest);
        default:
            return -CosNear(turns.rest);
    }
}

double SinTurned(double radians, std::int64_t quarterTurns) {
    return SinOfTurns(ReduceAngle(radians), quarterTurns);
}

double AtanNear(double t) {
    return t + t * Series(AtanTerms, t * t);
}

// atan t for 0 ≤ t ≤ 1, through atan t = π/6 + atan((t√3 − 1) / (t + √3)) above 2 − √3.
double AtanUnit(double t) {
    if (t <= TanPiOverTwelve) {
        return AtanNear(t);
    }
    return PiD / 6.0 + AtanNear((t * Sqrt3 - 1.0) / (t + Sqrt3));
}

// atan2 for finite y, x other than both zero.
double Atan2Finite(double y, double x) {
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    double angle = ay <= ax ? AtanUnit(ay / ax) : HalfPiD - AtanUnit(ax / ay);
    if (std::signbit(x)) {
        angle = PiD - angle;
    }
    return std::copysign(angle, y);
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    if (std::isinf(x) || std::isinf(y)) {
        const double across = std::isinf(x) ? (std::isinf(y) ? PiD / 4.0 : 0.0) : HalfPiD;
        const double angle = std::isinf(x) && std::signbit(x) ? PiD - across : across;
        return std::copysign(angle, y);
    }
    if (y == 0.0) {
        return std::signbit(x) ? std::copysign(PiD, y) : y;
    }
    return Atan2Finite(y, x);
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) {
        return radians - radians;
    }
    if (radians == 0.0f) {
        return radians;  // with its sign
    }
    return static_cast<float>(SinTurned(radians, 0));
}

float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return radians - radians;
    }
    if (radians == 0.0f) {
        return 1.0f;  // an Euler angle left at zero, as a spinning ball's roll is every frame
    }
    return static_cast<float>(SinTurned(radians, 1));
}

SineAndCosine SinCos(float radians) {
    if (!std::isfinite(radians)) {
        const float undefined = radians - radians;
        return {undefined, undefined};
    }
    if (radians == 0.0f) {
        return {radians, 1.0f};
    }
    const QuarterTurns turns = ReduceAngle(radians);
    return {static_cast<float>(SinOfTurns(turns, 0)), static_cast<float>(SinOfTurns(turns, 1))};
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2D(y, x));
}

float Acos(float cosine) {
    if (!(std::fabs(cosine) <= 1.0f)) {
        return std::nanf("");
    }
    const double c = cosine;
    return static_cast<float>(Atan2D(std::sqrt((1.0 - c) * (1.0 + c)), c));
}

float Hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) {
        return INFINITY;
    }
    const double dx = x;
    const double dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Cbrt(float x) {
    if (!std::isfinite(x) || x == 0.0f) {
        return x;
    }
    // |x| = m · 2^(3q) with m in [1/2, 4): Newton's steps from a line near the root.
    int exponent = 0;
    double m = std::frexp(std::fabs(static_cast<double>(x)), &exponent);
    const int extra = ((exponent % 3) + 3) % 3;
    m = std::ldexp(m, extra);
    double root = 0.7 + 0.3 * m;
    for (int step = 0; step < 7; ++step) {
        root = (2.0 * root + m / (root * root)) / 3.0;
    }
    return static_cast<float>(std::copysign(std::ldexp(root, (exponent - extra) / 3), x));
}

float Exp2(float exponent) {
    if (std::isnan(exponent)) {
        return exponent;
    }
    if (exponent > 200.0f) {
        return INFINITY;
    }
    if (exponent < -200.0f) {
        return 0.0f;
    }
    // 2^x = 2^k · e^(f ln 2) with k the nearest whole number and |f| ≤ 1/2.
    const double whole = std::nearbyint(static_cast<double>(exponent));
    const double z = (exponent - whole) * Ln2;
    const double sum = ExpNear(z);
    return static_cast<float>(std::ldexp(sum, static_cast<int>(whole)));
}

// ln x = ln m + e ln 2 with x = m · 2^e, m in [√½, √2), and ln m = 2 artanh((m − 1) / (m + 1)),
// whose series converges fast there.
double NaturalLog(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < SqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double term = z;
    double sum = 0.0;
    for (int k = 1; k < 60 && term != 0.0; k += 2) {
        sum += term / k;
        term *= z2;
    }
    return 2.0 * sum + exponent * Ln2;
}

}  // namespace Platform
