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
void SceneScanner::scan(const Stage& stage, DamageTracker& damage, int imageWidth, int imageHeight) {
    m_stageRect = {0, 0, double(imageWidth), double(imageHeight)};
    m_scaleX = stage.stageWidth() > 0 ? double(imageWidth) / stage.stageWidth() : 1;
    m_scaleY = stage.stageHeight() > 0 ? double(imageHeight) / stage.stageHeight() : 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_nodes.clear();
        m_units.clear();
        m_maskCount = 0;
        m_gathering.clear();
        m_seenMasks.clear();
        scanObject(stage, rootContext(Matrix{}), m_nodes, Root::Normal);
        if (m_seenMasks == m_masks) break;
        m_masks.swap(m_seenMasks);
    }
    for (const Unit& unit : m_units)
        damage.visit(*unit.object, unit.signature, unit.bounds);
}

// The stage's coordinates (and any parent's concatenated matrix) land on the image through the output scale.
SceneScanner::Context SceneScanner::rootContext(const Matrix& above) const {
    Context root;
    root.matrix = Matrix::scaling(m_scaleX, m_scaleY) * above;
    root.clip = root.ownClip = m_stageRect;
    return root;
}

Signature& SceneScanner::addRelative(Signature& s, const Matrix& m, const Context& context) {
    return s.add(Matrix{m.a, m.b, m.c, m.d, m.tx - context.origin.x, m.ty - context.origin.y});
}

Rectangle SceneScanner::relative(const Rectangle& r, const Context& context) {
    return {r.x - context.origin.x, r.y - context.origin.y, r.width, r.height};
}

// The masks set inside a subtree that is not drawn still stop their objects from drawing elsewhere.
void SceneScanner::collectMasks(const DisplayObject& object) {
    if (object.mask()) m_seenMasks.insert(object.mask().get());
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children())
            collectMasks(*child);
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        if (button->shownState()) collectMasks(*button->shownState());
    }
}

// Inside a filtered subtree or a mask a unit only adds to the signature of the whole (its bounds relative to the
// filtered object, see Context); elsewhere it goes to the damage tracker.
void SceneScanner::emitUnit(const DisplayObject& object, int node, uint64_t signature, const Rectangle& bounds,
                            const Context& context) {
    if (!m_gathering.empty()) {
        m_gathering.back().add(signature).add(relative(bounds, context));
        return;
    }
    m_units.push_back({&object, signature, bounds, node});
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
    if (alpha <= 0 && ct.alphaOffset <= 0) return skip(object, root);

    RenderNode node;
    node.object = &object;
    node.alpha = alpha;
    node.blend = blendOf(object.blendMode());
    Context here = parent;
    here.matrix = node.matrix = parent.matrix * object.matrix();
    here.color = node.color = parent.color * ColorTransformer::colorPart(ct);
    if (!applyScrollRect(object, node, here)) return skip(object, root);

    uint64_t maskHash = 0;
    if (const auto& mask = object.mask(); mask && !parent.inMask && mask.get() != &object) {
        m_seenMasks.insert(mask.get());
        MaskScan scanned = scanMask(*mask);
        if (scanned.list < 0) return skip(object, root); // an empty mask shows nothing
        node.maskList = scanned.list;
        maskHash = scanned.hash;
        here.clip = here.clip.intersection(scanned.bounds);
        here.ownClip = here.ownClip.intersection(relative(scanned.bounds, here));
        if (here.clip.isEmpty()) return skip(object, root);
    }
    here.hash = Signature()
                    .add(parent.hash)
                    .add(&object)
                    .add(alpha)
                    .add(uint64_t(node.blend))
                    .add(here.ownClip)
                    .add(maskHash)
                    .value();

    const bool filtered = !object.filters().empty();
    if (filtered) {
        // The subtree is signed relative to this object's position and sees no clip from outside (see Context).
        m_gathering.emplace_back();
        here.origin = {here.matrix.tx, here.matrix.ty};
        here.ownClip = {-1e15, -1e15, 2e15, 2e15};
    }
    const size_t index = list.size();
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    scanOwnContent(object, container, int(index), node, here);
    list.push_back(node);
    scanChildren(object, container, here, list);

    RenderNode& done = list[index];
    done.end = int(list.size());
    done.contentBounds = done.ownBounds;
    for (size_t child = index + 1; child < list.size(); child = size_t(list[child].end)) {
        done.contentBounds = done.contentBounds.united(list[child].bounds);
        done.leafCount += list[child].leafCount;
    }
    done.bounds = done.contentBounds;
    if (filtered) finishFiltered(object, int(index), done, parent);
    if (done.leafCount == 0) {
        list.resize(index);
        return false;
    }
    return true;
}

// The scroll rectangle clips the content and shifts it by its origin.
bool SceneScanner::applyScrollRect(const DisplayObject& object, RenderNode& node, Context& here) {
    const auto& scroll = object.scrollRect();
    if (!scroll) return true;
    here.matrix = node.matrix = node.matrix * Matrix::translation(-scroll->x, -scroll->y);
    node.scrollClip = true;
    node.scrollRect = *scroll;
    const Rectangle clip = DirtyRegion::roundOut(node.matrix.transformRect(*scroll));
    here.clip = here.clip.intersection(clip);
    here.ownClip = here.ownClip.intersection(relative(clip, here));
    return !here.clip.isEmpty();
}

void SceneScanner::scanOwnContent(const DisplayObject& object, const DisplayObjectContainer* container, int index,
                                  RenderNode& node, const Context& here) {
    if (!object.hasOwnContent()) return;
    // A container's own drawing is only its graphics; anything else's is its whole local content.
    const Rectangle local = container ? container->ownBounds() : object.localBounds();
    if (local.isEmpty()) return;
    Rectangle onStage =
        DirtyRegion::roundOut(grown(here.matrix.transformRect(local), kAntialiasMargin, kAntialiasMargin));
    onStage = onStage.intersection(here.clip);
    if (onStage.isEmpty()) return;
    // Shapes are most of any scene and need no cast.
    auto* bitmap = container || typeid(object) == typeid(Shape) ? nullptr : dynamic_cast<const Bitmap*>(&object);
    node.content = bitmap ? RenderContent::Bitmap : RenderContent::Vector;
    node.ownLocal = local;
    node.ownBounds = onStage;
    node.leafCount = 1;
    Signature s;
    addRelative(s.add(here.hash), here.matrix, here).add(here.color).add(object.contentVersion());
    // Pixels written into a bitmap change its data's version, not the display object's.
    if (bitmap) s.add(bitmap->bitmapData().get()).add(bitmap->bitmapData()->version());
    emitUnit(object, index, s.value(), onStage, here);
}

void SceneScanner::scanChildren(const DisplayObject& object, const DisplayObjectContainer* container,
                                const Context& here, std::vector<RenderNode>& list) {
    if (container) {
        for (const auto& child : container->children())
            scanObject(*child, here, list, Root::Normal);
    } else if (typeid(object) == typeid(Shape)) {
        return;
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        // A button draws the object of its current state, which is not one of its children.
        if (const DisplayObject* shown = button->shownState()) scanObject(*shown, here, list, Root::Normal);
    }
}

// A filtered subtree is one unit: its bounds grow by the filters' spread and are clipped only by the ancestors'
// clips (the object's own scroll rectangle and mask clip its content, not the shadow).
void SceneScanner::finishFiltered(const DisplayObject& object, int index, RenderNode& node, const Context& parent) {
    Signature inside = m_gathering.back();
    m_gathering.pop_back();
    if (node.leafCount == 0) return;
    double spreadX = 0, spreadY = 0;
    // What the filtered pixels depend on: the subtree relative to this object's position, and the filters. The
    // same key later means the same pixels, moved (the filter cache reuses them).
    Signature key;
    key.add(inside.value()).add(&object).add(node.matrix.a).add(node.matrix.b).add(node.matrix.c).add(node.matrix.d);
    for (const Filter& filter : object.filters()) {
        const Filter scaled = FilterPainter::scaled(filter, m_scaleX, m_scaleY);
        spreadX += FilterPainter::spreadX(scaled);
        spreadY += FilterPainter::spreadY(scaled);
        addFilter(key, scaled);
    }
    node.filtered = true;
    node.filterKey = key.value();
    node.bounds = grown(node.contentBounds, spreadX, spreadY).intersection(parent.clip);
    if (node.bounds.isEmpty()) {
        node.leafCount = 0;
        return;
    }
    // For the damage, also where it stands (a move by a fraction of a pixel changes no rounded bounds) and how
    // it is composited.
    Signature s;
    s.add(key.value()).add(parent.hash).add(node.alpha).add(uint64_t(node.blend));
    s.add(node.matrix.tx - parent.origin.x).add(node.matrix.ty - parent.origin.y);
    emitUnit(object, index, s.value(), node.bounds, parent);
}

SceneScanner::MaskScan SceneScanner::scanMask(const DisplayObject& mask) {
    const size_t list = m_maskCount++;
    if (list >= m_maskLists.size()) m_maskLists.emplace_back();
    std::vector<RenderNode>& nodes = m_maskLists[list];
    nodes.clear();
    Context context = rootContext(mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix{});
    context.inMask = true;
    m_gathering.emplace_back();
    bool drawn = scanObject(mask, context, nodes, Root::Mask);
    uint64_t hash = m_gathering.back().value();
    m_gathering.pop_back();
    if (!drawn) return {};
    return {int(list), hash, nodes.front().bounds};
}

} // namespace rt
