#include "runtime/library/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace rt {

namespace {

constexpr std::pair<const char*, Ease::Curve> kNames[] = {
    {"quadIn", Ease::Curve::QuadIn},       {"quadOut", Ease::Curve::QuadOut},
    {"quadInOut", Ease::Curve::QuadInOut}, {"cubicIn", Ease::Curve::CubicIn},
    {"cubicOut", Ease::Curve::CubicOut},   {"cubicInOut", Ease::Curve::CubicInOut},
    {"sineIn", Ease::Curve::SineIn},       {"sineOut", Ease::Curve::SineOut},
    {"sineInOut", Ease::Curve::SineInOut}, {"backIn", Ease::Curve::BackIn},
    {"backOut", Ease::Curve::BackOut},
};

// The overshoot of the back curves (about 10 %), the customary value.
constexpr double kBack = 1.70158;

} // namespace

Ease Ease::amount(double percent) {
    Ease e;
    e.m_amount = std::clamp(percent, -100.0, 100.0) / 100.0;
    return e;
}

Ease Ease::named(Curve curve) {
    Ease e;
    e.m_curve = curve;
    return e;
}

Ease Ease::parse(const nlohmann::json& value, const ArtContext& ctx) {
    if (value.is_number()) return amount(value.get<double>());
    if (value.is_string()) {
        std::string name = value.get<std::string>();
        if (name == "linear") return {};
        for (const auto& [n, curve] : kNames)
            if (name == n) return named(curve);
        ctx.fail("unknown ease \"" + name + "\"");
    }
    ctx.fail("ease must be a number from -100 to 100 or a curve name");
}

double Ease::apply(double t) const {
    using std::numbers::pi;
    switch (m_curve) {
    case Curve::Amount: return t + m_amount * t * (1 - t); // a quadratic blend: -1 is quadIn, 1 is quadOut
    case Curve::QuadIn: return t * t;
    case Curve::QuadOut: return t * (2 - t);
    case Curve::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Curve::CubicIn: return t * t * t;
    case Curve::CubicOut: return 1 - std::pow(1 - t, 3);
    case Curve::CubicInOut: return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3);
    case Curve::SineIn: return 1 - std::cos(t * pi / 2);
    case Curve::SineOut: return std::sin(t * pi / 2);
    case Curve::SineInOut: return (1 - std::cos(t * pi)) / 2;
    case Curve::BackIn: return t * t * ((kBack + 1) * t - kBack);
    case Curve::BackOut: {
        double u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    }
    return t;
}

} // namespace rt
