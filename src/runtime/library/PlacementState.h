#pragma once

#include "runtime/display/Timeline.h"
#include "runtime/library/ArtJson.h"

#include <string>

namespace rt {

// One placement as the art describes it: the transform kept decomposed (position, scale, rotation, skew in
// degrees) so that motion tweens blend what an animator means rather than raw matrix entries.
struct PlacementState {
    std::string symbol;
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0;
    double alpha = 1;
    ColorTransform color;
    FilterList filters;
    bool visible = true;

    // Reads the fields present in `j` over this state; absent fields keep their values (keyframes inherit).
    // Fields: symbol, name, x, y, scale, scaleX, scaleY, rotation, skewX, skewY, matrix [a,b,c,d,tx,ty], alpha,
    // color {tint, amount} | {brightness} | {multiply [r,g,b,a], offset [r,g,b,a]}, filters, visible.
    void readOver(const nlohmann::json& j, const ArtContext& ctx);

    // The local-to-parent matrix: the x axis turned by rotation + skewY, the y axis by rotation + skewX.
    Matrix matrix() const;
    // Sets the components from a matrix (a mirrored one keeps its mirroring in a negative scaleY).
    void setMatrix(const Matrix& m);
    // The state a fraction t of the way from `from` to `to`; symbol, name and visibility stay those of `from`.
    static PlacementState lerp(const PlacementState& from, const PlacementState& to, double t);
    Placement toPlacement(int id, int depth, int spanStart) const&;
    // The same from a state about to go (a tween's pose of one frame): its names and filters move over.
    Placement toPlacement(int id, int depth, int spanStart) &&;
};

} // namespace rt
