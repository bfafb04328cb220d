#pragma once

#include "runtime/display/InteractiveObject.h"

#include <vector>

namespace rt {

// A display object with an ordered list of children (index 0 drawn first, at the bottom).
class DisplayObjectContainer : public InteractiveObject {
public:
    using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

    ~DisplayObjectContainer() override;

    DisplayObjectContainer* asContainer() override { return this; }

    // Adding a child that has a parent moves it. Index out of range throws std::out_of_range.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removing returns the child so the caller may keep it; removing a non-child throws std::invalid_argument.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;
    // The first child with that name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    template <class T> T* getChildByNameAs(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(m_children.size()); }
    // True for the object itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const ChildList& children() const { return m_children; }
    std::shared_ptr<DisplayObject> childRef(const DisplayObject* child) const;

    // When false, pointer hits on children count as hits on this container.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local) const override;
    // Only this container's own drawing, without children (sprites and clips override).
    virtual Rectangle ownBounds() const { return {}; }
    virtual bool ownHitTestLocal(Point local) const { return false; }

    std::optional<Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const Value& value) override;

protected:
    void enterStage(Stage* stage) override;
    void leaveStage() override;
    // Inserts without the checks of addChildAt; used by the timeline.
    void insertChild(std::shared_ptr<DisplayObject> child, int index);

private:
    ChildList m_children;
    bool m_mouseChildren = true;
};

} // namespace rt
