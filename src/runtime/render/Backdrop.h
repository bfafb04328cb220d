#pragma once

#include "runtime/geom/Rectangle.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DirtyRegion.h"

#include <cstddef>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class DisplayObject;
class SceneScanner;

// A picture of the bottom of the stage: the background colour and the frame's first units (in drawing order),
// composited into an image of the output's size and kept up to date by its own dirty rectangles, so that a render
// copies it into each of the frame's dirty rectangles (one opaque copy) and draws only the nodes above it there.
// It pays where a frame redraws much more than changed under the cut: fires falling on both sides of a kitchen
// redraw most of the stage, while under them only the flames in the oven change, which the picture redraws in
// their own small rectangles.
//
// The cut is chosen per render by the work it saves, counted in pixels composited: without the picture, every
// unit's area within the frame's dirty rectangles; with it, one copy of those rectangles, the units above the cut
// there, and the picture's own redraw (the damage of the changed units under the cut, times the number of layers
// there). It falls just before a changed unit, and before the outermost ancestor of that unit that composites its
// subtree as a whole (a group for its opacity or blend, a mask, a filter), so that the drawing above the cut goes
// on exactly as it would without the picture. A picture is made when the saving reaches kMinGain of the work in
// kStableRenders renders running, each redrawing at least kMinDirtyShare of the image (it costs one whole image
// of memory and one whole drawing), and dropped after kStableRenders renders running in which it would save
// nothing, or when the renderer redraws everything.
class Backdrop {
public:
    static constexpr size_t kStableRenders = 2;
    static constexpr double kMinDirtyShare = 0.25;
    static constexpr double kMinGain = 0.25;

    Backdrop() = default;
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // After a render's damage is known (the frame's merged region, in an image of the given size): makes, keeps or
    // drops the picture and chooses the cut. When it returns true the render draws over the picture: first its
    // damage() with the nodes before firstNode(), then the frame with the nodes from firstNode() on.
    bool plan(const SceneScanner& scene, const DamageTracker& damage, const DirtyRegion& frame, int width, int height);
    bool active() const { return m_surface != nullptr; }
    int firstNode() const { return m_firstNode; }
    // The picture's rectangles to redraw in this render (all of it when it is new).
    const std::vector<Rectangle>& damage() const { return m_region.rects(); }
    // A context (the caller destroys it) that draws on the picture in image pixels.
    cairo_t* context() const;
    // Copies the picture into the clip of `cr` (user space = image pixels).
    void paint(cairo_t* cr) const;
    // Makes the next render redraw the object's unit in the picture, if it is under the cut.
    void redrawNext(const DisplayObject& object) { m_tracker.redrawNext(object); }
    // Drops the picture (the next one comes after kStableRenders renders that gain).
    void clear();
    // The picture's memory in bytes (0 without one).
    size_t bytes() const;

private:
    struct Cut {
        size_t units = 0; // the units under the cut
        int node = 0;     // the first node over it
        double gain = 0;  // the share of the frame's work it saves (below 0: it costs)
    };
    static Cut cutBefore(const SceneScanner& scene, size_t units);
    static Cut bestCut(const SceneScanner& scene, const DamageTracker& damage, const DirtyRegion& frame);

    cairo_surface_t* m_surface = nullptr;
    DamageTracker m_tracker;
    DirtyRegion m_region;
    int m_firstNode = 0;
    size_t m_gainingRenders = 0, m_losingRenders = 0;
};

} // namespace rt
