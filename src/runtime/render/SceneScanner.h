#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/render/RenderNode.h"
#include "runtime/render/Signature.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace rt {

class DamageTracker;
class DisplayObject;
class DisplayObjectContainer;
class Stage;

// The first half of a render: walks the display list once and turns it into a flat list of RenderNodes (what is
// drawn, where, with which effects) while reporting each drawn unit's signature and bounds to a DamageTracker.
//
// Skipped: invisible subtrees, fully transparent ones, subtrees clipped away, and objects used as masks (a mask
// is drawn only as the clip of the object it masks, from its own node list). A drawn unit is an object's own
// content, or a whole filtered subtree (its blur depends on everything in it). A unit's signature covers its
// content version, concatenated matrix and colour, and the effects, clips and masks of all its ancestors.
class SceneScanner {
public:
    // How far outside its transformed bounds antialiasing and sub-pixel placement may touch, in pixels.
    static constexpr double kAntialiasMargin = 2;

    // Scans for an image of the given size that the stage fills exactly (a window's drawable, or the stage's size
    // times a scale; both axes may stretch differently). Every matrix and rectangle of the nodes is in the image's
    // pixels.
    void scan(const Stage& stage, DamageTracker& damage, int imageWidth, int imageHeight);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    // The frame's nodes in drawing order (the stage first).
    const std::vector<RenderNode>& nodes() const { return m_nodes; }
    // The node list of a mask (RenderNode::maskList).
    const std::vector<RenderNode>& maskNodes(int list) const { return m_maskLists[size_t(list)]; }
    // A drawn unit (an object's own content, or a filtered subtree as a whole) as it went to the damage tracker,
    // and the index of its node in nodes().
    struct Unit {
        const DisplayObject* object;
        uint64_t signature;
        Rectangle bounds;
        int node;
    };
    // The frame's units in drawing order (the damage tracker's visits).
    const std::vector<Unit>& units() const { return m_units; }

private:
    // What a subtree inherits from its ancestors.
    struct Context {
        Matrix matrix;
        ColorTransform color;
        Rectangle clip;
        uint64_t hash = 0;
        bool inMask = false;
        // Inside a filtered subtree, signatures are taken relative to the filtered object's position (`origin`)
        // and see only the clips made inside it (`ownClip`, relative too), so that the subtree's signature stays
        // the same when it only moves: that is what lets its filtered pixels be reused. Outside, the origin is 0
        // and ownClip is the clip.
        Point origin;
        Rectangle ownClip;
    };
    struct MaskScan {
        int list = -1;
        uint64_t hash = 0;
        Rectangle bounds;
    };
    enum class Root { Normal, Mask };

    bool scanObject(const DisplayObject& object, const Context& parent, std::vector<RenderNode>& list, Root root);
    bool applyScrollRect(const DisplayObject& object, RenderNode& node, Context& here);
    void scanOwnContent(const DisplayObject& object, const DisplayObjectContainer* container, int index,
                        RenderNode& node, const Context& here);
    void scanChildren(const DisplayObject& object, const DisplayObjectContainer* container, const Context& here,
                      std::vector<RenderNode>& list);
    void finishFiltered(const DisplayObject& object, int index, RenderNode& node, const Context& parent);
    void emitUnit(const DisplayObject& object, int node, uint64_t signature, const Rectangle& bounds,
                  const Context& context);
    MaskScan scanMask(const DisplayObject& mask);
    // Notes the masks of a subtree that is not drawn; returns false (nothing drawn).
    bool skip(const DisplayObject& object, Root root);
    void collectMasks(const DisplayObject& object);

    // A context at the top of the image: `above` (stage coordinates) times the output scale.
    Context rootContext(const Matrix& above) const;
    // The signature of a matrix relative to the context's origin.
    static Signature& addRelative(Signature& s, const Matrix& m, const Context& context);
    static Rectangle relative(const Rectangle& r, const Context& context);

    Rectangle m_stageRect;
    double m_scaleX = 1, m_scaleY = 1;
    // The objects used as masks, as assumed by this walk and as found by it.
    std::unordered_set<const DisplayObject*> m_masks, m_seenMasks;
    std::vector<Unit> m_units;
    std::vector<RenderNode> m_nodes;
    std::deque<std::vector<RenderNode>> m_maskLists; // deque: lists keep their place while new ones are added
    size_t m_maskCount = 0;
    // Open filtered subtrees and masks, each gathering the signatures of the units inside it.
    std::vector<Signature> m_gathering;
};

} // namespace rt
