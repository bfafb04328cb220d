/*
 * Keeps an ordered list of shared children in step with each child's raw parent pointer. Additions
 * end in insertChild and removals in removeChildAt; both dispatch events midway, and listeners may
 * change the tree, so the code checks the parent or searches the list again afterwards. Stage
 * entry and exit, bounds and hit tests recurse through the same list, the last two converting
 * between child and container coordinates with the child's matrix.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/display/Stage.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared references, so their raw parent
    // pointers must not be left dangling. No REMOVED events are sent here.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int index = numChildren();
    // addChildAt detaches the child before inserting it, which shortens this list by one: with
    // three children, re-adding one must use index 2, not 3, to land at the end.
    if (child && child->parent() == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    if (child.get() == this) throw std::invalid_argument("addChildAt: an object cannot be its own child");
    // A cycle would make walks up the parent chain, such as contains, run forever.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this))
        throw std::invalid_argument("addChildAt: an object cannot be added to its own descendant");
    // Detaching comes first, so index counts positions in the list without the child, after any
    // REMOVED listeners have run.
    if (child->parent()) child->parent()->removeChild(child.get());
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    insertChild(std::move(child), index);
    return m_children[index].get();
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
    DisplayObject* raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    raw->m_parent = this;
    invalidateAppearance();
    raw->dispatchEvent(Event(Event::ADDED, true));
    // An ADDED listener may already have moved the child elsewhere; then its new parent is
    // responsible for its stage.
    if (stage() && raw->parent() == this) raw->enterStage(stage());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) throw std::invalid_argument("removeChild: not a child of this container");
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    // NOTE: the returned reference is the protector: the child stays alive through its REMOVED events even when
    // this container held the last reference.
    std::shared_ptr<DisplayObject> child = m_children[index];
    // REMOVED and the stage exit happen while the child is still listed and has its parent, so
    // listeners see it in its old place.
    child->dispatchEvent(Event(Event::REMOVED, true));
    if (child->stage()) child->leaveStage();
    // A listener may have moved the child already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The search is by pointer because the old index may be stale. If the child now belongs to
    // another container it isn't found, and its new parent pointer stays untouched.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        invalidateAppearance();
        if (auto* s = stage()) s->noteChange();
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // Testing for emptiness each time, rather than counting, also removes children that listeners
    // add meanwhile.
    while (!m_children.empty())
        removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return m_children[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->name() == name) return child.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::childRef(const DisplayObject* child) const {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : m_children[index];
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    if (from == index) return;
    auto ref = m_children[from];
    m_children.erase(m_children.begin() + from);
    // index is the final position: moving A from 0 to 2 in A, B, C, D leaves B, C, D after the
    // erase, and the insert gives B, C, A, D. Parent and stage stay the same, so no events are
    // sent.
    m_children.insert(m_children.begin() + index, std::move(ref));
    invalidateAppearance();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child of this container");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw std::out_of_range("swapChildrenAt: index out of range");
    std::swap(m_children[a], m_children[b]);
    invalidateAppearance();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object towards the root, so the cost depends on depth and not on the number
    // of children; null gives false.
    for (const DisplayObject* node = object; node; node = node->parent())
        if (node == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle r = ownBounds();
    for (const auto& child : m_children) {
        Rectangle cb = child->localBounds();
        if (cb.isEmpty()) continue;
        // The child's matrix maps its box into this container's coordinates. Invisible children
        // count towards the bounds too, unlike in hitTestLocal.
        r = r.united(child->matrix().transformRect(cb));
    }
    return r;
}

bool DisplayObjectContainer::hitTestLocal(Point local) const {
    if (ownHitTestLocal(local)) return true;
    for (const auto& child : m_children) {
        if (!child->visible()) continue;
        // The inverse matrix takes the point into the child's space: for an unscaled, unrotated
        // child at x 10, a point at x 12 is tested at x 2.
        if (child->hitTestLocal(child->matrix().inverted().transform(local))) return true;
    }
    return false;
}

void DisplayObjectContainer::enterStage(Stage* stage) {
    DisplayObject::enterStage(stage);
    // Snapshot: a listener of the stage events may change the child list.
    ChildList snapshot = m_children;
    // The container enters before its children. Those that were moved away or are already on a
    // stage are skipped, so none enters twice.
    for (auto& child : snapshot)
        if (child->parent() == this && !child->stage()) child->enterStage(stage);
}

void DisplayObjectContainer::leaveStage() {
    ChildList snapshot = m_children;
    // Children leave before the container itself, the reverse of enterStage.
    for (auto& child : snapshot)
        if (child->parent() == this && child->stage()) child->leaveStage();
    DisplayObject::leaveStage();
}

std::optional<Value> DisplayObjectContainer::getProperty(const std::string& name) const {
    if (name == "mouseChildren") return Value(m_mouseChildren);
    if (name == "numChildren") return Value(numChildren());
    return InteractiveObject::getProperty(name);
}

bool DisplayObjectContainer::setProperty(const std::string& name, const Value& value) {
    if (name == "mouseChildren")
        setMouseChildren(value.toBool());
    else
        return InteractiveObject::setProperty(name, value);
    return true;
}

} // namespace rt
