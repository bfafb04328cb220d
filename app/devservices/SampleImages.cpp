/*
 * Draws all the pictures with cairo in the constructor and keeps them as PNG bytes under their
 * file names. Each drawing function makes its own surface, paints it and hands it to encodePng;
 * find then only looks up the finished bytes. A picture that cannot be encoded throws, so
 * construction fails rather than leaving a gap in the map.
 */
#include "SampleImages.h"

#include "SampleData.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// A bright, friendly colour picked from a number (hue steps of the golden angle keep neighbours apart).
Rgb colourOf(int n) {
    double h = std::fmod(n * 137.508, 360.0) / 60.0;
    double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    const double s = 0.65, v = 0.95, c = s * v, m = v - c;
    Rgb rgb[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    Rgb o = rgb[int(h) % 6];
    return {o.r + m, o.g + m, o.b + m};
}

// Only lays down the path; the caller fills or strokes it. The four corner arcs run clockwise from
// the top right and cairo joins them with straight edges. The new sub-path keeps a line from being
// drawn from an earlier current point to the first arc.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// cairo hands over the PNG in pieces, and the callback appends each one to the string passed as
// closure. Drawing on a surface that failed to be created does nothing in cairo, so such a failure
// also comes to light here.
std::string encodePng(cairo_surface_t* surface) {
    std::string bytes;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, write, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a sample picture");
    return bytes;
}

// A rounded tile in the game's colour with a sun-like disc and the title's first letter.
// Drawn on a 192-unit grid, scaled to the pixels asked for.
std::string drawIcon(const SampleData::Game& game, int pixels) {
    const int size = 192;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels), &cairo_surface_destroy);
    // Declared after the surface, so it is destroyed before it.
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    // From here on all measures are in grid units: at 96 pixels the factor is 0.5, at 192 it is 1.
    cairo_scale(cr.get(), double(pixels) / size, double(pixels) / size);
    Rgb base = colourOf(game.id);
    // The inset of 4 is half the 8-unit border, which is centred on this path, so the border's
    // outer edge just reaches the picture's edge instead of being cut off.
    roundedRect(cr.get(), 4, 4, size - 8, size - 8, 36);
    cairo_set_source_rgb(cr.get(), base.r, base.g, base.b);
    // Keeps the path, which the stroke below needs for the border.
    cairo_fill_preserve(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_set_line_width(cr.get(), 8);
    cairo_stroke(cr.get());
    Rgb disc = colourOf(game.id * 7 + 3);
    cairo_arc(cr.get(), size / 2.0, size / 2.0, 62, 0, 2 * kPi);
    cairo_set_source_rgb(cr.get(), disc.r, disc.g, disc.b);
    cairo_fill(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), 84);
    // One byte is a whole letter only because the titles are plain ASCII.
    const std::string letter = game.title.substr(0, 1);
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), letter.c_str(), &extents);
    // Centres the letter's ink, not its origin, which is why the bearings are taken off. With a
    // width of 50 and a bearing of 5 the origin goes to 71 - 5 = 66 and the ink spans 71 to 121,
    // leaving 71 on either side.
    cairo_move_to(cr.get(), (size - extents.width) / 2 - extents.x_bearing,
                  (size - extents.height) / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_show_text(cr.get(), letter.c_str());
    cairo_surface_flush(surface.get());
    return encodePng(surface.get());
}

// A sky gradient with a row of balloons along the long side: room for the banner's icons in front of it.
std::string drawBackground(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    bool horizontal = width >= height;
    // The gradient runs across the short side: top to bottom on the wide picture, left to right on
    // the tall one.
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> sky(
        cairo_pattern_create_linear(0, 0, horizontal ? 0 : width, horizontal ? height : 0), &cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgb(sky.get(), 0, 0.45, 0.78, 0.98);
    cairo_pattern_add_color_stop_rgb(sky.get(), 1, 0.98, 0.86, 0.55);
    // The surface starts out transparent, so the area outside the rounded corners stays
    // see-through.
    roundedRect(cr.get(), 0, 0, width, height, 24);
    cairo_set_source(cr.get(), sky.get());
    cairo_fill(cr.get());
    const int balloons = 9;
    double along = horizontal ? width : height;
    for (int i = 0; i < balloons; ++i) {
        // Half a step of margin at both ends: on a length of 780 the centres run from about 43 to
        // 737, some 87 apart.
        double t = (i + 0.5) / balloons * along;
        // Balloons alternate between the two long edges, at 240 and 60 on a side of 300, which
        // leaves the middle free.
        double across = (i % 2 ? 0.2 : 0.8) * (horizontal ? height : width);
        Rgb c = colourOf(i + 11);
        cairo_arc(cr.get(), horizontal ? t : across, horizontal ? across : t, 18, 0, 2 * kPi);
        cairo_set_source_rgba(cr.get(), c.r, c.g, c.b, 0.8);
        cairo_fill(cr.get());
    }
    cairo_surface_flush(surface.get());
    return encodePng(surface.get());
}

} // namespace

// The keys come from the same iconFile and background names that the JSON answers carry, so a name
// the client was given is found again.
SampleImages::SampleImages(const SampleData& data, int iconPixels) {
    for (const auto& game : data.games())
        m_png[SampleData::iconFile(game)] = drawIcon(game, iconPixels);
    m_png[SampleData::kBackgroundH] = drawBackground(780, 300);
    m_png[SampleData::kBackgroundV] = drawBackground(300, 780);
}

std::optional<std::string> SampleImages::find(const std::string& name) const {
    auto it = m_png.find(name);
    if (it == m_png.end()) return std::nullopt;
    return it->second;
}
