/*
 * Reads a list of filters from JSON and blends two such lists. Each JSON object becomes one
 * alternative of the Filter variant, chosen by its "type", and fields left out keep the defaults
 * of the filter struct. Blending pairs filters by position and uses the mixFilter overload for
 * their type; lists that differ in length or in a type are not blended at all. Errors in the input
 * go to ctx.fail, which the code relies on not to return.
 */
#include "runtime/library/ArtFilters.h"

#include <cmath>

namespace rt {

namespace {

constexpr std::size_t kMaxFilters = 8;

void readBlur(const nlohmann::json& j, double& blurX, double& blurY, const ArtContext& ctx) {
    // The -1 marks a missing "blur", so 0 still counts as a given value and a negative one is
    // ignored. The single axes are read afterwards and win: blur 4 with blurY 2 gives blurX 4 and
    // blurY 2.
    double both = readNumber(j, "blur", -1, ctx);
    if (both >= 0) blurX = blurY = both;
    blurX = readNumber(j, "blurX", blurX, ctx);
    blurY = readNumber(j, "blurY", blurY, ctx);
}

uint32_t readFilterColor(const nlohmann::json& j, uint32_t fallback, const ArtContext& ctx) {
    auto it = j.find("color");
    return it == j.end() ? fallback : readArtColor(*it, "filter colour", ctx);
}

Filter readOne(const nlohmann::json& j, const ArtContext& ctx) {
    if (!j.is_object()) ctx.fail("a filter must be an object");
    std::string type = requireText(j, "type", ctx);
    if (type == "dropShadow") {
        DropShadowFilter f;
        // Each field is passed as its own fallback, so the defaults live in the struct alone.
        f.distance = readNumber(j, "distance", f.distance, ctx);
        f.angle = readNumber(j, "angle", f.angle, ctx);
        f.color = readFilterColor(j, f.color, ctx);
        f.alpha = readNumber(j, "alpha", f.alpha, ctx);
        readBlur(j, f.blurX, f.blurY, ctx);
        f.strength = readNumber(j, "strength", f.strength, ctx);
        f.inner = readBool(j, "inner", f.inner, ctx);
        f.knockout = readBool(j, "knockout", f.knockout, ctx);
        f.hideObject = readBool(j, "hideObject", f.hideObject, ctx);
        return f;
    }
    if (type == "glow") {
        GlowFilter f;
        f.color = readFilterColor(j, f.color, ctx);
        f.alpha = readNumber(j, "alpha", f.alpha, ctx);
        readBlur(j, f.blurX, f.blurY, ctx);
        f.strength = readNumber(j, "strength", f.strength, ctx);
        f.inner = readBool(j, "inner", f.inner, ctx);
        f.knockout = readBool(j, "knockout", f.knockout, ctx);
        return f;
    }
    if (type == "blur") {
        BlurFilter f;
        readBlur(j, f.blurX, f.blurY, ctx);
        return f;
    }
    // No return follows, so fail() must leave by throwing or ending the program.
    ctx.fail("unknown filter type \"" + type + "\"");
}

// Blends red, green and blue separately, since blending the packed number would carry between
// channels. Halfway from 0x000000 to 0xFF8000, red is 127.5, rounded to 0x80, and green is 64,
// giving 0x804000. Bits above the lowest 24 are dropped, and t must lie in 0 to 1 to keep each
// channel within its 8 bits.
uint32_t mixColor(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double c = std::lerp(double((a >> shift) & 0xFF), double((b >> shift) & 0xFF), t);
        out |= static_cast<uint32_t>(c + 0.5) << shift;
    }
    return out;
}

// The copy of a supplies inner, knockout and hideObject, which have no value in between, so they
// stay those of a for every t. The angle is blended as a plain number without wrapping: 350 to 10
// passes through 180.
Filter mixFilter(const DropShadowFilter& a, const DropShadowFilter& b, double t) {
    DropShadowFilter f = a;
    f.distance = std::lerp(a.distance, b.distance, t);
    f.angle = std::lerp(a.angle, b.angle, t);
    f.color = mixColor(a.color, b.color, t);
    f.alpha = std::lerp(a.alpha, b.alpha, t);
    f.blurX = std::lerp(a.blurX, b.blurX, t);
    f.blurY = std::lerp(a.blurY, b.blurY, t);
    f.strength = std::lerp(a.strength, b.strength, t);
    return f;
}

// As with the shadow, inner and knockout are taken from a.
Filter mixFilter(const GlowFilter& a, const GlowFilter& b, double t) {
    GlowFilter f = a;
    f.color = mixColor(a.color, b.color, t);
    f.alpha = std::lerp(a.alpha, b.alpha, t);
    f.blurX = std::lerp(a.blurX, b.blurX, t);
    f.blurY = std::lerp(a.blurY, b.blurY, t);
    f.strength = std::lerp(a.strength, b.strength, t);
    return f;
}

Filter mixFilter(const BlurFilter& a, const BlurFilter& b, double t) {
    return BlurFilter{std::lerp(a.blurX, b.blurX, t), std::lerp(a.blurY, b.blurY, t)};
}

} // namespace

FilterList readFilters(const nlohmann::json& list, const ArtContext& ctx) {
    if (!list.is_array()) ctx.fail("\"filters\" must be a list");
    if (list.size() > kMaxFilters) ctx.fail("more than " + std::to_string(kMaxFilters) + " filters on one placement");
    FilterList out;
    for (const auto& j : list)
        out.push_back(readOne(j, ctx));
    return out;
}

FilterList lerpFilters(const FilterList& from, const FilterList& to, double t) {
    // The result is then from unchanged, whatever t is, even at 1.
    if (from.size() != to.size()) return from;
    FilterList out;
    for (std::size_t i = 0; i < from.size(); ++i) {
        // One differing type drops the blends made so far: blur, glow against blur, blur returns
        // from whole, not a half-blended list. Equal indexes also guarantee that the std::get
        // below finds the type it asks for.
        if (from[i].index() != to[i].index()) return from;
        out.push_back(std::visit(
            [&](const auto& a) -> Filter {
                using F = std::decay_t<decltype(a)>;
                return mixFilter(a, std::get<F>(to[i]), t);
            },
            from[i]));
    }
    return out;
}

} // namespace rt
