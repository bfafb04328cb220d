/*
 * Walks the display tree depth first and flattens it into a node list where each object's node
 * comes before its descendants and stores the end of their range. On the way down a Context
 * carries the combined matrix, colour, clip and hash; on the way back up, bounds and leaf counts
 * are summed from the children and subtrees with nothing to draw are cut off again. Units collect
 * in m_units, or, inside an open filter or mask, are folded into the innermost entry of
 * m_gathering. Which objects are masks is assumed from m_masks and checked against m_seenMasks
 * after the walk.
 */
#include "runtime/render/SceneScanner.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DirtyRegion.h"
#include "runtime/render/FilterPainter.h"

#include <typeinfo>

namespace rt {

namespace {

// An unknown mode name falls back to Normal rather than failing.
RenderBlend blendOf(const std::string& mode) {
    if (mode == "normal") return RenderBlend::Normal;
    if (mode == "multiply") return RenderBlend::Multiply;
    if (mode == "screen") return RenderBlend::Screen;
    if (mode == "add") return RenderBlend::Add;
    if (mode == "erase") return RenderBlend::Erase;
    if (mode == "layer") return RenderBlend::Layer;
    return RenderBlend::Normal;
}

// Grows both sides, so the size gains twice the margin: {10, 10, 20, 20} grown by 2 and 2 gives
// {8, 8, 24, 24}.
Rectangle grown(const Rectangle& r, double dx, double dy) {
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}


// The variant index goes in first so that filters of different types with equal numbers still hash
// differently. Flags share one word, a bit each: a shadow with inner and hideObject set adds 1 | 4
// = 5.
void addFilter(Signature& s, const Filter& filter) {
    s.add(uint64_t(filter.index()));
    if (auto* d = std::get_if<DropShadowFilter>(&filter)) {
        s.add(d->distance).add(d->angle).add(uint64_t(d->color)).add(d->alpha).add(d->blurX).add(d->blurY);
        s.add(d->strength).add(uint64_t(d->inner) | uint64_t(d->knockout) << 1 | uint64_t(d->hideObject) << 2);
    } else if (auto* g = std::get_if<GlowFilter>(&filter)) {
        s.add(uint64_t(g->color)).add(g->alpha).add(g->blurX).add(g->blurY).add(g->strength);
        s.add(uint64_t(g->inner) | uint64_t(g->knockout) << 1);
    } else {
        auto& b = std::get<BlurFilter>(filter);
        s.add(b.blurX).add(b.blurY);
    }
}

} // namespace

// Which objects are masks is known only after the walk; the walk assumes the last frame's masks and, in the rare
// frame where they changed, walks again. Units reach the damage tracker only once the walk stands.
void SceneScanner::scan(const Stage& stage, DamageTracker& damage) {
    m_stageRect = {0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
    // Two walks at most. If the second one also finds a different set, its nodes and units are
    // used anyway, and the set it found becomes the next frame's assumption.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_nodes.clear();
        m_units.clear();
        // Only the count is reset; the mask lists stay allocated and scanMask refills them.
        m_maskCount = 0;
        m_gathering.clear();
        m_seenMasks.clear();
        Context root;
        root.clip = m_stageRect;
        scanObject(stage, root, m_nodes, Root::Normal);
        if (m_seenMasks == m_masks) break;
        m_masks.swap(m_seenMasks);
    }
    for (const Unit& unit : m_units) damage.visit(*unit.object, unit.signature, unit.bounds);
}

// The masks set inside a subtree that is not drawn still stop their objects from drawing elsewhere.
void SceneScanner::collectMasks(const DisplayObject& object) {
    if (object.mask()) m_seenMasks.insert(object.mask().get());
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) collectMasks(*child);
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        if (button->shownState()) collectMasks(*button->shownState());
    }
}

void SceneScanner::emitUnit(const DisplayObject& object, uint64_t signature, const Rectangle& bounds) {
    // Inside a filter or mask the unit is not reported by itself: it changes the signature of the
    // enclosing one, so a change within still shows up there.
    if (!m_gathering.empty()) m_gathering.back().add(signature).add(bounds);
    else m_units.push_back({&object, signature, bounds});
}

bool SceneScanner::skip(const DisplayObject& object, Root root) {
    if (root == Root::Normal) collectMasks(object);
    return false;
}

bool SceneScanner::scanObject(const DisplayObject& object, const Context& parent, std::vector<RenderNode>& list,
                              Root root) {
    // A mask is used for its shape: its own visibility and opacity do not matter.
    const bool maskRoot = root == Root::Mask;
    if (!maskRoot && (!object.visible() || m_masks.count(&object))) return skip(object, root);
    const ColorTransform& ct = object.colorTransform();
    const double alpha = maskRoot ? 1 : object.alpha() * ct.alphaMultiplier;
    // A positive alpha offset can make a fully transparent object visible, so alpha 0 with offset
    // 20 is still scanned.
    if (alpha <= 0 && ct.alphaOffset <= 0) return skip(object, root);

    RenderNode node;
    node.object = &object;
    node.alpha = alpha;
    node.blend = blendOf(object.blendMode());
    Context here = parent;
    here.matrix = node.matrix = parent.matrix * object.matrix();
    here.color = node.color = parent.color * ColorTransformer::colorPart(ct);
    // Runs before the mask and hash steps because it shifts the matrix and narrows the clip they
    // build on.
    if (!applyScrollRect(object, node, here)) return skip(object, root);

    uint64_t maskHash = 0;
    // Masks are ignored within a mask's own subtree, and an object set as its own mask is drawn
    // unmasked.
    if (const auto& mask = object.mask(); mask && !parent.inMask && mask.get() != &object) {
        // Noted before the mask is scanned, so that it counts as a mask even when it turns out
        // empty.
        m_seenMasks.insert(mask.get());
        MaskScan scanned = scanMask(*mask);
        if (scanned.list < 0) return skip(object, root); // an empty mask shows nothing
        node.maskList = scanned.list;
        maskHash = scanned.hash;
        here.clip = here.clip.intersection(scanned.bounds);
        if (here.clip.isEmpty()) return skip(object, root);
    }
    // Taken once the clip is final. Every unit below adds this hash, so a change of opacity,
    // blend, clip or mask here changes all their signatures.
    here.hash = Signature()
                    .add(parent.hash)
                    .add(&object)
                    .add(alpha)
                    .add(uint64_t(node.blend))
                    .add(here.clip)
                    .add(maskHash)
                    .value();

    const bool filtered = !object.filters().empty();
    // Opened after the last early return, so that the matching pop in finishFiltered is always
    // reached, and before the object's own content, which belongs to the filtered unit too.
    if (filtered) m_gathering.emplace_back();
    // An index, not a reference: scanning the children appends to the list and may move its
    // elements.
    const size_t index = list.size();
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    scanOwnContent(object, container, node, here);
    list.push_back(node);
    scanChildren(object, container, here, list);

    RenderNode& done = list[index];
    done.end = int(list.size());
    done.contentBounds = done.ownBounds;
    // Visits direct children only, by jumping from one subtree's end to the next. With children at
    // 1 (end 3) and 3 (end 4), it reads nodes 1 and 3 and passes over 2, already counted in 1.
    for (size_t child = index + 1; child < list.size(); child = size_t(list[child].end)) {
        done.contentBounds = done.contentBounds.united(list[child].bounds);
        done.leafCount += list[child].leafCount;
    }
    done.bounds = done.contentBounds;
    if (filtered) finishFiltered(object, done, parent);
    if (done.leafCount == 0) {
        // Drops this node together with any descendants already appended.
        list.resize(index);
        return false;
    }
    return true;
}

// The scroll rectangle clips the content and shifts it by its origin.
bool SceneScanner::applyScrollRect(const DisplayObject& object, RenderNode& node, Context& here) {
    const auto& scroll = object.scrollRect();
    if (!scroll) return true;
    // The scroll origin lands where the local origin was. With an identity matrix, a scroll
    // rectangle {10, 0, 100, 50} shifts content left by 10 and clips to {0, 0, 100, 50} on the
    // stage.
    here.matrix = node.matrix = node.matrix * Matrix::translation(-scroll->x, -scroll->y);
    node.scrollClip = true;
    node.scrollRect = *scroll;
    here.clip = here.clip.intersection(DirtyRegion::roundOut(node.matrix.transformRect(*scroll)));
    return !here.clip.isEmpty();
}

void SceneScanner::scanOwnContent(const DisplayObject& object, const DisplayObjectContainer* container,
                                  RenderNode& node, const Context& here) {
    if (!object.hasOwnContent()) return;
    // A container's own drawing is only its graphics; anything else's is its whole local content.
    const Rectangle local = container ? container->ownBounds() : object.localBounds();
    if (local.isEmpty()) return;
    // The margin is added after the transform, so it is in stage pixels whatever the object's
    // scale, and before clipping, so it can't reach outside the clip.
    Rectangle onStage = DirtyRegion::roundOut(
        grown(here.matrix.transformRect(local), kAntialiasMargin, kAntialiasMargin));
    onStage = onStage.intersection(here.clip);
    if (onStage.isEmpty()) return;
    // Shapes are most of any scene and need no cast.
    auto* bitmap = container || typeid(object) == typeid(Shape) ? nullptr : dynamic_cast<const Bitmap*>(&object);
    node.content = bitmap ? RenderContent::Bitmap : RenderContent::Vector;
    node.ownLocal = local;
    node.ownBounds = onStage;
    node.leafCount = 1;
    Signature s;
    s.add(here.hash).add(here.matrix).add(here.color).add(object.contentVersion());
    // Pixels written into a bitmap change its data's version, not the display object's.
    if (bitmap) s.add(bitmap->bitmapData().get()).add(bitmap->bitmapData()->version());
    emitUnit(object, s.value(), onStage);
}

void SceneScanner::scanChildren(const DisplayObject& object, const DisplayObjectContainer* container,
                                const Context& here, std::vector<RenderNode>& list) {
    if (container) {
        for (const auto& child : container->children()) scanObject(*child, here, list, Root::Normal);
    } else if (typeid(object) == typeid(Shape)) {
        return;
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        // A button draws the object of its current state, which is not one of its children.
        if (const DisplayObject* shown = button->shownState()) scanObject(*shown, here, list, Root::Normal);
    }
}

// A filtered subtree is one unit: its bounds grow by the filters' spread and are clipped only by the ancestors'
// clips (the object's own scroll rectangle and mask clip its content, not the shadow).
void SceneScanner::finishFiltered(const DisplayObject& object, RenderNode& node, const Context& parent) {
    Signature inside = m_gathering.back();
    // Closed before emitUnit is called below, so that the finished unit goes to the enclosing
    // filter or mask, or to m_units, and not back into itself.
    m_gathering.pop_back();
    if (node.leafCount == 0) return;
    double spreadX = 0, spreadY = 0;
    Signature s;
    s.add(inside.value()).add(parent.hash).add(node.alpha).add(uint64_t(node.blend));
    for (const Filter& filter : object.filters()) {
        // Spreads add up because each filter works on the result of the one before: reaches of 4
        // and 6 give 10.
        spreadX += FilterPainter::spreadX(filter);
        spreadY += FilterPainter::spreadY(filter);
        addFilter(s, filter);
    }
    node.filtered = true;
    node.bounds = grown(node.contentBounds, spreadX, spreadY).intersection(parent.clip);
    if (node.bounds.isEmpty()) {
        // A count of zero makes scanObject remove the whole subtree.
        node.leafCount = 0;
        return;
    }
    emitUnit(object, s.value(), node.bounds);
}

SceneScanner::MaskScan SceneScanner::scanMask(const DisplayObject& mask) {
    const size_t list = m_maskCount++;
    if (list >= m_maskLists.size()) m_maskLists.emplace_back();
    std::vector<RenderNode>& nodes = m_maskLists[list];
    nodes.clear();
    Context context;
    // The mask is placed by its own parent's position on the stage, not by the object it masks,
    // and starts from the full stage as its clip.
    context.matrix = mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix{};
    context.clip = m_stageRect;
    context.inMask = true;
    // Keeps the mask's units out of m_units; their combined hash goes into the masked object's
    // signature instead.
    m_gathering.emplace_back();
    bool drawn = scanObject(mask, context, nodes, Root::Mask);
    uint64_t hash = m_gathering.back().value();
    m_gathering.pop_back();
    if (!drawn) return {};
    // The front node is the mask itself, so its bounds span everything the mask draws.
    return {int(list), hash, nodes.front().bounds};
}

} // namespace rt
