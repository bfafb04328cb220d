#pragma once

#include "runtime/display/Filter.h"
#include "runtime/render/Layer.h"

namespace rt {

// Applies drop-shadow, glow and blur filters to a layer holding a subtree's pixels, giving a new layer (grown by
// the filter's spread). Shadows and glows blur the layer's alpha (BoxBlur), multiply it by the strength, colour it
// and put it under the pixels (outer), or inside them over the pixels (inner); knockout leaves only the effect.
class FilterPainter {
public:
    static Layer apply(const Filter& filter, const Layer& input);
    // The filter as it applies to an image drawn at the given scale of the stage: blurs and offsets are in stage
    // pixels, so they grow with the image (an offset stretched on each axis alike).
    static Filter scaled(const Filter& filter, double scaleX, double scaleY);
    // How far a filter can draw outside its input, in pixels, on each side.
    static int spreadX(const Filter& filter);
    static int spreadY(const Filter& filter);

private:
    struct Shadow {
        uint32_t color;
        double alpha, blurX, blurY, strength, dx, dy;
        bool inner, knockout, hideObject;
    };
    static Layer shadow(const Shadow& s, const Layer& input);
    static Layer blur(const BlurFilter& f, const Layer& input);
    // The input's alpha channel, padded by `pad` pixels on each side, as an A8 surface (the caller destroys it).
    static cairo_surface_t* alphaMask(const Layer& input, int padX, int padY);
    // Which coverage an effect uses: of what is drawn (outer effects), or of what is not (inner ones).
    enum class Coverage { Drawn, Undrawn };
    static void strengthen(cairo_surface_t* mask, double strength, Coverage coverage);
};

} // namespace rt
