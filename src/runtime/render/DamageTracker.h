#pragma once

#include "runtime/geom/Rectangle.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

class DirtyRegion;
class DisplayObject;
class Object;

// Remembers, per drawn unit (an object's own content, or a filtered subtree as a whole), the signature and stage
// bounds it had in the last frame, and turns a new frame's units into damage: the old and new bounds of every unit
// that changed, appeared, went away or moved in the stacking order.
//
// Stacking order: the units visited in a frame are in drawing order. A unit whose place relative to the others
// changed is found as one outside the longest run of units that kept their previous relative order, so raising
// one object damages that object only, not everything it passed.
class DamageTracker {
public:
    // Starts a frame.
    void begin();
    // Records a unit of this frame, in drawing order.
    void visit(const DisplayObject& object, uint64_t signature, const Rectangle& bounds);
    // Makes the next frame count the object's unit as changed, whatever its signature (it was drawn only near
    // where it stands); nothing when the object has no unit here.
    void redrawNext(const DisplayObject& object);
    // Ends the frame: adds the damage to `region` and forgets the units that were not visited.
    void finish(DirtyRegion& region);
    // Whether the frame's unit number `visit` (in drawing order) damaged: new, changed or moved in the stacking
    // order. Valid after finish().
    bool changed(size_t visit) const { return m_visits[visit].changed; }
    // Forgets everything (the next frame's units all count as new).
    void clear() { m_records.clear(); }
    size_t size() const { return m_records.size(); }
    // Of the units of the frame before the last finished one, how many were visited again and how many went away.
    size_t kept() const { return m_kept; }
    size_t gone() const { return m_gone; }

private:
    struct Record {
        std::weak_ptr<const Object> ref;
        uint64_t signature = 0;
        Rectangle bounds;
        uint64_t frame = 0;
        int order = -1;
        bool redraw = false;
    };
    struct Visit {
        Record* record;
        int previousOrder; // -1 when new
        bool changed;
    };
    void markReordered();

    std::unordered_map<const DisplayObject*, Record> m_records;
    std::vector<Visit> m_visits;
    std::vector<Rectangle> m_oldBounds; // of units that changed or are gone
    uint64_t m_frame = 0;
    size_t m_kept = 0, m_gone = 0;
};

} // namespace rt
