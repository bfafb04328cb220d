#pragma once

#include "runtime/geom/Rectangle.h"
#include "runtime/render/Backdrop.h"
#include "runtime/render/CacheBudget.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DirtyRegion.h"
#include "runtime/render/FilterCache.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/SceneScanner.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class BitmapData;
class Object;
class Runtime;
class Stage;

// Draws a stage into an ARGB32 image, redrawing only what changed. The image is the stage's size times a scale
// (1 by default), or a given size the stage fills exactly (a window's drawable): the stretch is part of the
// drawing, so vectors, text and filters are drawn at the image's own pixels, and bitmaps scaled with good filtering.
//
// A render: (1) if the stage's change count is the one of the last render, nothing is done; (2) the scanner walks
// the display list into a flat node list, and the damage tracker compares every drawn unit's signature and bounds
// with the last render's, giving the dirty region (old and new bounds of what changed, merged into a few
// rectangles); (3) each dirty rectangle is cleared to the background colour and everything touching it is drawn,
// clipped to it. Vector content is blitted from cached rasters (RasterCache), bitmaps are drawn directly. While
// the bottom of the stage stands still under large redraws, it is composited once into a backdrop (Backdrop),
// which is copied into each dirty rectangle instead of the clear and the drawing under the first changed unit.
// docs/rendering.md has the rules in full.
class CairoRenderer {
public:
    CairoRenderer();
    ~CairoRenderer();
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    // Brings the image up to date with the stage; returns whether anything was drawn.
    bool render(Stage& stage);
    // The image (null before the first render), of the output size.
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The image is the stage's size times `scale` (at least one pixel each way); the default, 1.
    void setScale(double scale);
    // The image is width × height pixels whatever the stage's size (0 × 0: back to the scale).
    void setOutputSize(int width, int height);
    // The rectangles (image pixels) drawn by the last render; empty when it drew nothing.
    const std::vector<Rectangle>& lastDirtyRects() const { return m_lastDirty; }
    // A copy of the image.
    std::shared_ptr<BitmapData> snapshot() const;
    // Writes the image as a PNG file; false when there is no image or the write failed.
    bool writePNG(const std::string& path) const;

    // The colour (0xRRGGBB) under everything; white by default. Changing it redraws the whole stage.
    uint32_t backgroundColor() const { return m_background; }
    void setBackgroundColor(uint32_t rgb);
    // Makes the next render redraw the whole stage.
    void invalidateAll() { m_fullRedraw = true; }

    // Renders in the render phase of each of the runtime's ticks, until detached. The runtime must outlive the
    // attachment (the destructor detaches).
    void attach(Runtime& runtime);
    void detach();

    // The memory budget both caches share (its cap, what they hold).
    CacheBudget& budget() { return m_budget; }
    const CacheBudget& budget() const { return m_budget; }
    // The raster cache, for its counters (rasterizations).
    RasterCache& cache() { return m_cache; }
    const RasterCache& cache() const { return m_cache; }
    // The filtered layers kept between renders.
    FilterCache& filterCache() { return m_filters; }
    const FilterCache& filterCache() const { return m_filters; }
    // Whether a standing bottom of the stage is drawn from a backdrop (on by default; off draws every layer into
    // every dirty rectangle, the same pixels), and the backdrop.
    void setBackdropEnabled(bool enabled);
    const Backdrop& backdrop() const { return m_backdrop; }

private:
    void ensureSurface(const Stage& stage);
    bool upToDate(const Stage& stage) const;
    void findDamage(const Stage& stage);
    void drawDirty(bool overBackdrop);
    void clearToBackground(cairo_t* cr) const;
    // Whether the last render replaced the screen: it redrew the whole image and at least half of the units before
    // it went away (kScreenChangeUnits or more).
    bool screenChanged() const;

    static constexpr size_t kScreenChangeUnits = 8;

    cairo_surface_t* m_surface = nullptr;
    int m_width = 0, m_height = 0;
    double m_scale = 1;
    int m_outputWidth = 0, m_outputHeight = 0;
    uint32_t m_background = 0xFFFFFF;
    bool m_fullRedraw = true;
    // The last render drew copies near where they stand: the next one redraws them even if nothing changed.
    bool m_settling = false;
    std::weak_ptr<const Object> m_lastStage;
    uint64_t m_lastChangeCount = 0;
    SceneScanner m_scanner;
    DamageTracker m_damage;
    DirtyRegion m_region;
    // Before the caches, which join it.
    CacheBudget m_budget;
    RasterCache m_cache;
    FilterCache m_filters;
    Backdrop m_backdrop;
    bool m_backdropEnabled = true;
    std::vector<Rectangle> m_lastDirty;
    Runtime* m_runtime = nullptr;
};

} // namespace rt
