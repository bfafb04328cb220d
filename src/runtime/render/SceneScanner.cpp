#include "runtime/render/SceneScanner.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/render/ColorTransformer.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DirtyRegion.h"
#include "runtime/render/FilterPainter.h"

namespace rt {

namespace {

RenderBlend blendOf(const std::string& mode) {
    if (mode == "multiply") return RenderBlend::Multiply;
    if (mode == "screen") return RenderBlend::Screen;
    if (mode == "add") return RenderBlend::Add;
    if (mode == "erase") return RenderBlend::Erase;
    if (mode == "layer") return RenderBlend::Layer;
    return RenderBlend::Normal;
}

Rectangle grown(const Rectangle& r, double dx, double dy) {
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

// A container's own drawing is only its graphics; anything else's is its whole local content.
Rectangle ownLocalBounds(const DisplayObject& object) {
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) return container->ownBounds();
    return object.localBounds();
}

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

void SceneScanner::scan(const Stage& stage, DamageTracker& damage) {
    m_damage = &damage;
    m_stageRect = {0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
    m_nodes.clear();
    m_maskCount = 0;
    m_gathering.clear();
    m_masks.clear();
    collectMasks(stage);
    Context root;
    root.clip = m_stageRect;
    scanObject(stage, root, m_nodes, Root::Normal);
}

void SceneScanner::collectMasks(const DisplayObject& object) {
    if (object.mask()) m_masks.insert(object.mask().get());
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) collectMasks(*child);
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        if (button->shownState()) collectMasks(*button->shownState());
    }
}

void SceneScanner::emitUnit(const DisplayObject& object, uint64_t signature, const Rectangle& bounds) {
    if (!m_gathering.empty()) m_gathering.back().add(signature).add(bounds);
    else m_damage->visit(object, signature, bounds);
}

bool SceneScanner::scanObject(const DisplayObject& object, const Context& parent, std::vector<RenderNode>& list,
                              Root root) {
    // A mask is used for its shape: its own visibility and opacity do not matter.
    const bool maskRoot = root == Root::Mask;
    if (!maskRoot && (!object.visible() || m_masks.count(&object))) return false;
    const ColorTransform& ct = object.colorTransform();
    const double alpha = maskRoot ? 1 : object.alpha() * ct.alphaMultiplier;
    if (alpha <= 0 && ct.alphaOffset <= 0) return false;

    RenderNode node;
    node.object = &object;
    node.alpha = alpha;
    node.blend = blendOf(object.blendMode());
    Context here = parent;
    here.matrix = node.matrix = parent.matrix * object.matrix();
    here.color = node.color = parent.color * ColorTransformer::colorPart(ct);
    if (!applyScrollRect(object, node, here)) return false;

    uint64_t maskHash = 0;
    if (const auto& mask = object.mask(); mask && !parent.inMask && mask.get() != &object) {
        MaskScan scanned = scanMask(*mask);
        if (scanned.list < 0) return false; // an empty mask shows nothing
        node.maskList = scanned.list;
        maskHash = scanned.hash;
        here.clip = here.clip.intersection(scanned.bounds);
        if (here.clip.isEmpty()) return false;
    }
    here.hash = Signature()
                    .add(parent.hash)
                    .add(&object)
                    .add(alpha)
                    .add(uint64_t(node.blend))
                    .add(here.clip)
                    .add(maskHash)
                    .value();

    const bool filtered = !object.filters().empty();
    if (filtered) m_gathering.emplace_back();
    const size_t index = list.size();
    scanOwnContent(object, node, here);
    list.push_back(node);
    scanChildren(object, here, list);

    RenderNode& done = list[index];
    done.end = int(list.size());
    done.contentBounds = done.ownBounds;
    for (size_t child = index + 1; child < list.size(); child = size_t(list[child].end)) {
        done.contentBounds = done.contentBounds.united(list[child].bounds);
        done.leafCount += list[child].leafCount;
    }
    done.bounds = done.contentBounds;
    if (filtered) finishFiltered(object, done, parent);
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
    here.clip = here.clip.intersection(DirtyRegion::roundOut(node.matrix.transformRect(*scroll)));
    return !here.clip.isEmpty();
}

void SceneScanner::scanOwnContent(const DisplayObject& object, RenderNode& node, const Context& here) {
    if (!object.hasOwnContent()) return;
    const Rectangle local = ownLocalBounds(object);
    if (local.isEmpty()) return;
    Rectangle onStage = DirtyRegion::roundOut(
        grown(here.matrix.transformRect(local), kAntialiasMargin, kAntialiasMargin));
    onStage = onStage.intersection(here.clip);
    if (onStage.isEmpty()) return;
    auto* bitmap = dynamic_cast<const Bitmap*>(&object);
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

void SceneScanner::scanChildren(const DisplayObject& object, const Context& here, std::vector<RenderNode>& list) {
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) scanObject(*child, here, list, Root::Normal);
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
        // A button draws the object of its current state, which is not one of its children.
        if (const DisplayObject* shown = button->shownState()) scanObject(*shown, here, list, Root::Normal);
    }
}

// A filtered subtree is one unit: its bounds grow by the filters' spread and are clipped only by the ancestors'
// clips (the object's own scroll rectangle and mask clip its content, not the shadow).
void SceneScanner::finishFiltered(const DisplayObject& object, RenderNode& node, const Context& parent) {
    Signature inside = m_gathering.back();
    m_gathering.pop_back();
    if (node.leafCount == 0) return;
    double spreadX = 0, spreadY = 0;
    Signature s;
    s.add(inside.value()).add(parent.hash).add(node.alpha).add(uint64_t(node.blend));
    for (const Filter& filter : object.filters()) {
        spreadX += FilterPainter::spreadX(filter);
        spreadY += FilterPainter::spreadY(filter);
        addFilter(s, filter);
    }
    node.filtered = true;
    node.bounds = grown(node.contentBounds, spreadX, spreadY).intersection(parent.clip);
    if (node.bounds.isEmpty()) {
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
    context.matrix = mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix{};
    context.clip = m_stageRect;
    context.inMask = true;
    m_gathering.emplace_back();
    bool drawn = scanObject(mask, context, nodes, Root::Mask);
    uint64_t hash = m_gathering.back().value();
    m_gathering.pop_back();
    if (!drawn) return {};
    return {int(list), hash, nodes.front().bounds};
}

} // namespace rt
