#pragma once

#include <functional>

namespace rt {

// An easing curve for tweens: maps the normalized time of a tween, 0 at its start and 1 at its end, to its progress (0
// and 1 at the ends; overshooting curves leave [0, 1] in between). (rt::Ease, in the art library, is the easing of the
// art's own motion tweens.)
using EasingFunction = std::function<double(double)>;

// The classic easing equations in normalized form.
namespace Easing {

double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
// Back curves pull back (in) or overshoot (out) by kBackOvershoot, about 10 % of the change.
double backIn(double t);
double backOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
// Springs past the end and settles, with a period of 0.3 of the duration and the full change as amplitude.
double elasticOut(double t);
// Bounces on the end value like a dropped ball, each bounce lower.
double bounceOut(double t);

constexpr double kBackOvershoot = 1.70158;

} // namespace Easing

} // namespace rt
