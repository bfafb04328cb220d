#pragma once

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// ARGB32 images for what the renderer keeps between renders (rasters, filtered layers).
//
// An image of at least kOwnPagesBytes gets pages of its own from the system (an anonymous mapping), which go back
// to the system the moment the surface is destroyed. From the allocator, such blocks would stay in its arena after
// the caches shrink (the arena held 196 MB while 82 MB were in use after a play-through's screens), and lowering
// the allocator's threshold for every block instead made frames 40 % slower: the renderer's per-frame groups and
// layers would be mapped and unmapped every frame. Smaller images come from cairo's usual allocation.
class ImageMemory {
public:
    static constexpr size_t kOwnPagesBytes = 128u << 10;

    // A transparent ARGB32 image of width × height pixels (a surface in an error state when it cannot be made,
    // as cairo_image_surface_create gives).
    static cairo_surface_t* create(int width, int height);
};

} // namespace rt
