#pragma once

#include "runtime/core/Object.h"
#include "runtime/geom/Rectangle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Pixels: a Cairo ARGB32 image surface (premultiplied in memory; the API speaks unpremultiplied 0xAARRGGBB).
class BitmapData : public Object {
public:
    // A transparent bitmap starts as fillColor; an opaque one ignores the alpha of what is written.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // Takes ownership of an ARGB32 image surface.
    explicit BitmapData(cairo_surface_t* surface, bool transparent = true);
    ~BitmapData() override;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool transparent() const { return m_transparent; }
    Rectangle rect() const { return {0, 0, double(m_width), double(m_height)}; }

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;

    // PNG bytes of the bitmap; decoding from bytes is the image loader's job.
    std::vector<uint8_t> encodePNG() const;

    cairo_surface_t* surface() const { return m_surface; }
    // Call after writing the surface's pixels directly.
    void markDirty();
    uint64_t version() const { return m_version; }

    std::string typeName() const override { return "BitmapData"; }

private:
    cairo_surface_t* m_surface;
    int m_width, m_height;
    bool m_transparent;
    uint64_t m_version = 0;
};

} // namespace rt
