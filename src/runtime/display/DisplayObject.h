#pragma once

#include "runtime/core/Value.h"
#include "runtime/display/Filter.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

typedef struct _cairo cairo_t;

namespace rt {

class DisplayObjectContainer;
class Stage;

// Whether a hit test uses the drawn shape or the bounding box.
enum class HitMode { Box, Shape };

// A node of the display tree: transform, alpha, visibility, colour transform, filters, name, parent.
// Display objects are shared; a container owns its children, a child knows its parent by a raw pointer.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- transform (in the parent's coordinates; rotation in degrees) ---
    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    // Width and height of the bounds in the parent's space; setting them changes the scale.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    // The full local-to-parent transform; setting it decomposes into x, y, scale, rotation and skew.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);

    // --- appearance ---
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // Decoration (hints, sparkles, shadows, fades): the object and everything in it are never the pointer's
    // target and never hide what lies below them from the pointer, whatever their children's own settings.
    bool decorative() const { return m_decorative; }
    void setDecorative(bool v) { m_decorative = v; }
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters);
    const std::string& blendMode() const { return m_blendMode; }
    void setBlendMode(std::string mode);
    // A clipping rectangle in local coordinates, also shifting the content by its origin; none by default.
    const std::optional<Rectangle>& scrollRect() const { return m_scrollRect; }
    void setScrollRect(std::optional<Rectangle> r);
    // A display object whose drawn shape clips this one.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // --- tree ---
    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const { return m_stage; }
    // The topmost ancestor below the stage (or this object's topmost ancestor when off stage).
    DisplayObject* root() const;
    // This object as a container, or null; cheaper than a dynamic cast on hot paths.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // This object as a shared pointer to T, a type the object is (the cast is not checked); by default to itself as
    // a display object.
    template <std::derived_from<DisplayObject> T = DisplayObject> std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // --- coordinates ---
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of the drawn content, in the coordinates of `space` (null: this object's own).
    Rectangle getBounds(const DisplayObject* space) const;
    // Bounds in the object's own coordinates, children included.
    virtual Rectangle localBounds() const { return {}; }
    // Whether a stage point lies on the object: by bounding box or by drawn shape (children included).
    bool hitTestPoint(double stageX, double stageY, HitMode mode = HitMode::Box) const;
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
        return hitTestPoint(stageX, stageY, shapeFlag ? HitMode::Shape : HitMode::Box);
    }
    // Whether the stage-space bounds of the two objects overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // The drawn-shape test in local coordinates; subclasses with content override.
    virtual bool hitTestLocal(Point local) const { return false; }

    // --- drawing ---
    // Draws this object's own content (not its children) in local coordinates on the context; the renderer adds
    // transforms, alpha, colour transforms, filters, clipping and caching. Objects without content draw nothing.
    virtual void drawOwn(cairo_t* cr) const {}
    virtual bool hasOwnContent() const { return false; }

    // --- reflection: x, y, scaleX, scaleY, rotation, alpha, visible, width, height, name and what subclasses add ---
    virtual std::optional<Value> getProperty(const std::string& name) const;
    virtual bool setProperty(const std::string& name, const Value& value);

    // --- timeline bookkeeping ---
    // True once code set a transform property: the parent's timeline stops writing it.
    bool transformSetByCode() const { return m_transformSetByCode; }
    // The timeline's own writes, which do not detach the object.
    void applyTimelineMatrix(const Matrix& m);
    void applyTimelineColor(const ColorTransform& ct, double alpha);

    // --- rendering bookkeeping ---
    // Incremented whenever something that changes how this object alone draws changes.
    uint64_t contentVersion() const { return m_contentVersion; }
    // Note a change that needs a redraw: of this object's own content, or of its transform or appearance.
    void invalidateContent();
    void invalidateAppearance();
    // An identity shared by every object whose own content is the same drawing (the art library tags the objects
    // it makes from one symbol with that symbol's identity), so that the renderer can share their rasters; 0 for
    // content of its own, and as soon as the content changes after it was tagged.
    uint64_t sharedContentId() const { return m_contentVersion == m_sharedContentVersion ? m_sharedContentId : 0; }
    // Tags the content as it stands now with an identity from newSharedContentId.
    void setSharedContentId(uint64_t id) {
        m_sharedContentId = id;
        m_sharedContentVersion = m_contentVersion;
    }
    // A fresh identity for a drawing that will be shared; never 0.
    static uint64_t newSharedContentId();

    std::string typeName() const override;
    void setTypeName(std::string name) { m_typeName = std::move(name); }

    EventDispatcher* eventParent() const override;

protected:
    friend class DisplayObjectContainer;
    // Called as the object joins or leaves a stage; sends the stage events to this object and (containers) its
    // subtree.
    virtual void enterStage(Stage* stage);
    virtual void leaveStage();

private:
    void setTransformComponent(double& field, double value);
    void noteChange();

    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_skew = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_decorative = false;
    ColorTransform m_colorTransform;
    FilterList m_filters;
    std::string m_blendMode = "normal";
    std::optional<Rectangle> m_scrollRect;
    std::shared_ptr<DisplayObject> m_mask;
    std::string m_name;
    std::string m_typeName;
    DisplayObjectContainer* m_parent = nullptr;
    Stage* m_stage = nullptr;
    bool m_transformSetByCode = false;
    uint64_t m_contentVersion = 0;
    uint64_t m_sharedContentId = 0;
    uint64_t m_sharedContentVersion = 0;
};

} // namespace rt
