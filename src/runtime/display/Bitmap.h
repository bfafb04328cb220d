#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object showing a BitmapData at its natural size (one pixel per unit).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s);

    Rectangle localBounds() const override;
    // Hit where a pixel is not fully transparent.
    bool hitTestLocal(Point local) const override;
    void drawOwn(cairo_t* cr) const override;
    bool hasOwnContent() const override { return m_data != nullptr; }
    std::string typeName() const override;

private:
    std::shared_ptr<BitmapData> m_data;
    bool m_smoothing;
};

} // namespace rt
