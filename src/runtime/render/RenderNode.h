#pragma once

#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <cstdint>

namespace rt {

class DisplayObject;

// How a node's pixels combine with what is under them. Layer only forces the subtree into its own group.
enum class RenderBlend : uint8_t { Normal, Layer, Multiply, Screen, Add, Erase };

// What a node's own content is: nothing, a vector drawing (rasterized into the cache) or a bitmap (drawn directly).
enum class RenderContent : uint8_t { None, Vector, Bitmap };

// One drawn display object of a frame, as the scanner found it. A frame's nodes are a flat list in drawing order
// (pre-order: an object, then its subtree); `end` is the index one past the object's subtree, so a drawer can skip
// a whole subtree at once. All matrices and rectangles are in the image's pixels (the stage times the output
// scale), rectangles rounded outwards.
struct RenderNode {
    const DisplayObject* object = nullptr;
    // Content coordinates to image pixels (the object's own scroll-rect shift included).
    Matrix matrix;
    // Colour part of the concatenated colour transform for this object's own content; its alpha multiplier is
    // always 1 because alpha is carried by `alpha` (so that groups can be faded as a whole).
    ColorTransform color;
    // This object's own opacity: alpha times the alpha multiplier of its colour transform.
    double alpha = 1;
    RenderBlend blend = RenderBlend::Normal;
    RenderContent content = RenderContent::None;
    // The object clips its content to its scroll rectangle, given here in content coordinates.
    bool scrollClip = false;
    Rectangle scrollRect;
    // Index of the mask's node list in the scanner, or -1.
    int maskList = -1;
    bool filtered = false;
    // For a filtered node: what its filtered pixels depend on, apart from where it stands (matrix.tx, ty). Equal
    // keys mean the same filtered pixels, moved.
    uint64_t filterKey = 0;
    // The object's own content bounds in content coordinates, and where they land on the stage (empty when it has
    // none or it is clipped away).
    Rectangle ownLocal;
    Rectangle ownBounds;
    // Where the subtree draws before filters, and after them (the latter decides culling and damage).
    Rectangle contentBounds;
    Rectangle bounds;
    int end = 0;
    // Number of own-content drawings in the subtree: a subtree with one only never needs a group for its alpha.
    int leafCount = 0;
};

} // namespace rt
