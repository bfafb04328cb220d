#pragma once

#include "runtime/library/ArtJson.h"

#include <string>

namespace rt {

// The easing of a motion tween in the art: a number from -100 (ease in) through 0 (linear) to 100 (ease out), as
// animators are used to, or a named curve (linear, quadIn, quadOut, quadInOut, cubicIn, cubicOut, cubicInOut,
// sineIn, sineOut, sineInOut, backIn, backOut).
class Ease {
public:
    Ease() = default;
    static Ease amount(double percent);
    // A named curve of rt::Easing.
    static Ease named(double (*curve)(double));
    // Reads the art's ease value: a number or a name; anything else fails naming the symbol.
    static Ease parse(const nlohmann::json& value, const ArtContext& ctx);

    // Maps the tween's progress 0..1 to the eased progress (0 stays 0, 1 stays 1).
    double apply(double t) const;

private:
    double (*m_curve)(double) = nullptr; // null: the amount blend
    double m_amount = 0;                 // -1..1
};

} // namespace rt
