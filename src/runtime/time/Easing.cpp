/*
 * Computes tween progress with stateless formulas. Out curves substitute u = t - 1 to run the in
 * shape backwards from the end, and in-out curves join two halves at 0.5. Apart from elasticOut,
 * nothing clamps t.
 */
#include "runtime/time/Easing.h"

#include <cmath>
#include <numbers>

namespace rt::Easing {

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }

double quadOut(double t) { return t * (2 - t); }

double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }

double backIn(double t) {
    constexpr double s = kBackOvershoot;
    // Negative until t reaches s / (s + 1), about 0.63; at 0.5 it is about -0.088.
    return t * t * ((s + 1) * t - s);
}

double backOut(double t) {
    constexpr double s = kBackOvershoot;
    double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

double cubicIn(double t) { return t * t * t; }

double cubicOut(double t) {
    double u = t - 1;
    return u * u * u + 1;
}

double cubicInOut(double t) {
    if (t < 0.5) return 4 * t * t * t;
    double u = 2 * t - 2;
    return u * u * u / 2 + 1;
}

double sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }

double sineOut(double t) { return std::sin(t * std::numbers::pi / 2); }

double sineInOut(double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }

double elasticOut(double t) {
    // The ends are pinned because the decaying sine is still about 0.0005 off at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double period = 0.3;
    constexpr double shift = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - shift) * (2 * std::numbers::pi) / period) + 1;
}

double bounceOut(double t) {
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    // Since k equals d squared, each arc meets the next at exactly 1; the later arcs dip to 0.75,
    // 0.9375 and 0.984375.
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

} // namespace rt::Easing
