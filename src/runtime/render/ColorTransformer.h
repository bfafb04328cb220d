#pragma once

#include "runtime/geom/ColorTransform.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Applies a colour transform to the pixels of an ARGB32 image surface in place. Pixels are premultiplied in
// memory, so the general case unpremultiplies, transforms and premultiplies again; a transform with multipliers
// only (no offsets, alpha untouched) scales the premultiplied channels directly, which is the same result.
class ColorTransformer {
public:
    static void apply(cairo_surface_t* image, const ColorTransform& transform);
    // True when the transform only changes opacity (painting with an alpha does it, no pixel pass needed).
    static bool isAlphaOnly(const ColorTransform& t);
    // The transform with its alpha multiplier taken out (set to 1).
    static ColorTransform colorPart(const ColorTransform& t);
};

} // namespace rt
