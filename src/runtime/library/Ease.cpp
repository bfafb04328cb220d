/*
 * Turns an ease value from the art into a mapping of tween progress. An Ease holds either a curve
 * pointer or an amount; parse chooses which, and apply tries the curve first.
 */
#include "runtime/library/Ease.h"

#include "runtime/time/Easing.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {

constexpr std::pair<const char*, double (*)(double)> kNames[] = {
    {"quadIn", Easing::quadIn},   {"quadOut", Easing::quadOut},   {"quadInOut", Easing::quadInOut},
    {"cubicIn", Easing::cubicIn}, {"cubicOut", Easing::cubicOut}, {"cubicInOut", Easing::cubicInOut},
    {"sineIn", Easing::sineIn},   {"sineOut", Easing::sineOut},   {"sineInOut", Easing::sineInOut},
    {"backIn", Easing::backIn},   {"backOut", Easing::backOut},
};

} // namespace

Ease Ease::amount(double percent) {
    Ease e;
    // An out-of-range percent is clamped, so 250 becomes 1 and the blend in apply cannot
    // overshoot.
    e.m_amount = std::clamp(percent, -100.0, 100.0) / 100.0;
    return e;
}

Ease Ease::named(double (*curve)(double)) {
    Ease e;
    e.m_curve = curve;
    return e;
}

Ease Ease::parse(const nlohmann::json& value, const ArtContext& ctx) {
    if (value.is_number()) return amount(value.get<double>());
    if (value.is_string()) {
        std::string name = value.get<std::string>();
        // The name is not in kNames: a default Ease has no curve and amount 0, so apply returns t.
        if (name == "linear") return {};
        for (const auto& [n, curve] : kNames)
            if (name == n) return named(curve);
        ctx.fail("unknown ease \"" + name + "\"");
    }
    ctx.fail("ease must be a number from -100 to 100 or a curve name");
}

double Ease::apply(double t) const {
    if (m_curve) return m_curve(t);
    // Amount 50 at t = 0.5 gives 0.5 + 0.5 * 0.25 = 0.625.
    return t + m_amount * t * (1 - t); // a quadratic blend: -1 is quadIn, 1 is quadOut
}

} // namespace rt
