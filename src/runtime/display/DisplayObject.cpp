/*
 * Holds a node's placement and look, and computes matrices and bounds from them on demand instead
 * of caching them. Setters store a value and report it through noteChange, which reaches the stage
 * only while the node is on one. Transform, alpha and colour setters also raise
 * m_transformSetByCode, whereas the applyTimeline functions leave it alone, so the two sources can
 * be told apart. Bounds, hit tests and point conversion rest on concatenatedMatrix, which walks up
 * the parents.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"

#include <atomic>
#include <cmath>
#include <numbers>

namespace rt {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Rotation in degrees kept in (-180, 180].
double normalizeDegrees(double d) {
    // fmod keeps the sign and leaves a value inside (-360, 360), so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
} // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::noteChange() {
    if (m_stage) m_stage->noteChange();
}

void DisplayObject::invalidateContent() {
    // The setters below do not raise this version, so it separates new content from a node that
    // was merely moved or recoloured.
    ++m_contentVersion;
    noteChange();
}

void DisplayObject::invalidateAppearance() { noteChange(); }

uint64_t DisplayObject::newSharedContentId() {
    // Atomic, so calls from several threads still get distinct ids; counting starts at 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

void DisplayObject::setTransformComponent(double& field, double value) {
    // Raised before the equality test, so assigning the value already held still counts as set by
    // code.
    m_transformSetByCode = true;
    if (field == value) return;
    field = value;
    noteChange();
}

void DisplayObject::setX(double v) { setTransformComponent(m_x, v); }
void DisplayObject::setY(double v) { setTransformComponent(m_y, v); }
void DisplayObject::setScaleX(double v) { setTransformComponent(m_scaleX, v); }
void DisplayObject::setScaleY(double v) { setTransformComponent(m_scaleY, v); }
void DisplayObject::setRotation(double degrees) { setTransformComponent(m_rotation, normalizeDegrees(degrees)); }

// The x axis is turned by the rotation and the y axis by rotation plus skew. m_rotation is in
// degrees but m_skew in radians, so only the first is converted.
Matrix DisplayObject::matrix() const {
    double r = m_rotation * kDegToRad;
    double k = r + m_skew;
    return {m_scaleX * std::cos(r), m_scaleX * std::sin(r), -m_scaleY * std::sin(k), m_scaleY * std::cos(k), m_x, m_y};
}

// Inverse of matrix(): axis lengths give the scales, axis directions the angles, and the
// difference between the angles is the skew. It does not mark the transform as set by code;
// setMatrix does that before calling it.
void DisplayObject::applyTimelineMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    double r = std::atan2(m.b, m.a);
    double k = std::atan2(-m.c, m.d);
    // A reflected matrix keeps its mirroring in the sign of scaleY.
    if (m.determinant() < 0) {
        // Negating sy turns the y axis by half a turn, so its angle is taken again with both signs
        // flipped. A horizontal mirror (a = -1, d = 1) comes out as scaleX 1, scaleY -1, rotation
        // 180 and skew 0, from which matrix() rebuilds a = -1 and d = 1.
        sy = -sy;
        k = std::atan2(m.c, -m.d);
    }
    double rotation = normalizeDegrees(r / kDegToRad);
    double skew = k - r;
    if (m_x == m.tx && m_y == m.ty && m_scaleX == sx && m_scaleY == sy && m_rotation == rotation && m_skew == skew)
        return;
    m_x = m.tx;
    m_y = m.ty;
    m_scaleX = sx;
    m_scaleY = sy;
    m_rotation = rotation;
    // The two atan2 results can differ by rounding alone, which would leave a tiny false skew on a
    // plain rotation.
    m_skew = std::fabs(skew) < 1e-12 ? 0 : skew;
    noteChange();
}

void DisplayObject::setMatrix(const Matrix& m) {
    m_transformSetByCode = true;
    applyTimelineMatrix(m);
}

void DisplayObject::applyTimelineColor(const ColorTransform& ct, double alpha) {
    if (m_colorTransform == ct && m_alpha == alpha) return;
    m_colorTransform = ct;
    m_alpha = alpha;
    noteChange();
}

double DisplayObject::width() const { return getBounds(parent()).width; }
double DisplayObject::height() const { return getBounds(parent()).height; }

// The scale that makes the local extent span `size` in the parent, keeping the scale's sign.
static double scaleFor(double size, double localExtent, double rotationDegrees, double currentScale) {
    // At 60 degrees the cosine is 0.5, so an extent of 100 that should span 100 has a base of 50
    // and gets scale 2. Near 90 degrees the cosine vanishes and 1 replaces it, which avoids
    // dividing by almost zero.
    double rotated = std::fabs(std::cos(rotationDegrees * kDegToRad));
    double base = localExtent * (rotated > 1e-9 ? rotated : 1);
    return size / base * (currentScale < 0 ? -1 : 1);
}

void DisplayObject::setWidth(double w) {
    Rectangle local = localBounds();
    // With no local width no scale could reach w, and the division would be by zero, so the call
    // changes nothing.
    if (local.width > 0) setScaleX(scaleFor(w, local.width, m_rotation, m_scaleX));
}

void DisplayObject::setHeight(double h) {
    Rectangle local = localBounds();
    if (local.height > 0) setScaleY(scaleFor(h, local.height, m_rotation, m_scaleY));
}

void DisplayObject::setAlpha(double a) {
    m_transformSetByCode = true;
    // NaN never equals itself, so a stored NaN would defeat the equality test below.
    if (std::isnan(a)) a = 0;
    if (m_alpha == a) return;
    m_alpha = a;
    noteChange();
}

void DisplayObject::setVisible(bool v) {
    if (m_visible == v) return;
    m_visible = v;
    noteChange();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    m_transformSetByCode = true;
    if (m_colorTransform == ct) return;
    m_colorTransform = ct;
    noteChange();
}

void DisplayObject::setFilters(FilterList filters) {
    m_filters = std::move(filters);
    noteChange();
}

void DisplayObject::setBlendMode(std::string mode) {
    m_blendMode = std::move(mode);
    noteChange();
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    m_scrollRect = r;
    noteChange();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    m_mask = std::move(mask);
    noteChange();
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* node = this;
    // Stops at the child of the stage on the way up; off stage, it ends at the topmost ancestor,
    // or at this node when it has no parent.
    while (node->m_parent && node->m_parent != static_cast<const DisplayObjectContainer*>(node->m_stage))
        node = node->m_parent;
    return const_cast<DisplayObject*>(node);
}

EventDispatcher* DisplayObject::eventParent() const { return m_parent; }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // The scroll offset sits on the right, so it applies to local points before the node's own
    // matrix: with a scroll rectangle at x = 10, local x 10 lands where 0 otherwise would.
    if (m_scrollRect) m = m * Matrix::translation(-m_scrollRect->x, -m_scrollRect->y);
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) {
        Matrix pm = p->matrix();
        if (p->m_scrollRect) pm = pm * Matrix::translation(-p->m_scrollRect->x, -p->m_scrollRect->y);
        // The parent goes on the left because the child's transform must apply first.
        m = pm * m;
    }
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().transform(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().transform(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Rectangle local = localBounds();
    if (space == this) return local;
    Matrix toGlobal = concatenatedMatrix();
    // Goes through global space and back down into the target; a null space means global
    // coordinates.
    Matrix toSpace = space ? space->concatenatedMatrix().inverted() * toGlobal : toGlobal;
    // A zero-sized extent still has a position, so its transformed corner is returned with zero
    // size.
    if (local.isEmpty() && local.width == 0 && local.height == 0) {
        Point origin = toSpace.transform({local.x, local.y});
        return {origin.x, origin.y, 0, 0};
    }
    return toSpace.transformRect(local);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, HitMode mode) const {
    // Box mode tests the bounds in global space, so a rotated object can be hit in the corners
    // around it. Otherwise the point is moved into local space and hitTestLocal decides.
    if (mode == HitMode::Box) return getBounds(nullptr).contains(stageX, stageY);
    return hitTestLocal(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

std::string DisplayObject::typeName() const { return m_typeName.empty() ? "DisplayObject" : m_typeName; }

void DisplayObject::enterStage(Stage* stage) {
    // Set before the event goes out, so listeners already find the node on the stage.
    m_stage = stage;
    noteChange();
    dispatchEvent(Event(Event::ADDED_TO_STAGE));
}

void DisplayObject::leaveStage() {
    // Listeners run while m_stage is still set, and noteChange needs it as well, so it is cleared
    // last.
    dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
    noteChange();
    m_stage = nullptr;
}

std::optional<Value> DisplayObject::getProperty(const std::string& name) const {
    if (name == "x") return Value(m_x);
    if (name == "y") return Value(m_y);
    if (name == "scaleX") return Value(m_scaleX);
    if (name == "scaleY") return Value(m_scaleY);
    if (name == "rotation") return Value(m_rotation);
    if (name == "alpha") return Value(m_alpha);
    if (name == "visible") return Value(m_visible);
    if (name == "width") return Value(width());
    if (name == "height") return Value(height());
    if (name == "name") return Value(m_name);
    return std::nullopt;
}

// Values are converted by the rules of Value and pass through the setters, so change reports and
// normalization still apply. An unknown name changes nothing and returns false.
bool DisplayObject::setProperty(const std::string& name, const Value& value) {
    if (name == "x")
        setX(value.toNumber());
    else if (name == "y")
        setY(value.toNumber());
    else if (name == "scaleX")
        setScaleX(value.toNumber());
    else if (name == "scaleY")
        setScaleY(value.toNumber());
    else if (name == "rotation")
        setRotation(value.toNumber());
    else if (name == "alpha")
        setAlpha(value.toNumber());
    else if (name == "visible")
        setVisible(value.toBool());
    else if (name == "width")
        setWidth(value.toNumber());
    else if (name == "height")
        setHeight(value.toNumber());
    else if (name == "name")
        setName(value.toText());
    else
        return false;
    return true;
}

} // namespace rt
