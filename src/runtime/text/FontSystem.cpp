/*
 * Builds one shared Pango font map and context, and turns font names into Pango family lists. The
 * constructor records the installed families in lower case; familyFor() checks that set through
 * hasFamily() before it uses a name. prepareInBackground() only runs instance() early on another
 * thread, so both routes meet at the same static.
 */
#include "runtime/text/FontSystem.h"

#include "runtime/text/Utf8.h"

#include <pango/pangocairo.h>

#include <system_error>
#include <thread>

namespace rt {

namespace {

constexpr const char* kSansFamilies = "Noto Sans,sans-serif";
constexpr const char* kSerifFamilies = "Noto Serif,serif";
constexpr const char* kMonoFamilies = "Noto Sans Mono,monospace";

} // namespace

FontSystem& FontSystem::instance() {
    static FontSystem* shared = new FontSystem();
    return *shared;
}

void FontSystem::prepareInBackground() {
    try {
        // The static in instance() is initialised once, so a caller arriving during set-up blocks
        // until this thread has finished it.
        static std::jthread preparing([] { instance(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first use makes the instance, as it would without this call.
    }
}

FontSystem::FontSystem() : m_fontMap(pango_cairo_font_map_new()), m_context(pango_font_map_create_context(m_fontMap)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(m_context, FALSE);

    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(m_fontMap, &families, &count);
    for (int i = 0; i < count; ++i)
        m_families.insert(utf8::lowered(pango_font_family_get_name(families[i])));
    // Frees the array alone; the families in it belong to the font map.
    g_free(families);
}

bool FontSystem::hasFamily(std::string_view family) const { return m_families.count(utf8::lowered(family)) > 0; }

std::string FontSystem::familyFor(std::string_view font) const {
    std::string name = utf8::lowered(font);
    if (name == "_serif") return kSerifFamilies;
    if (name == "_typewriter") return kMonoFamilies;
    if (name.empty() || name == "_sans" || !hasFamily(font)) return kSansFamilies;
    // The sans list follows as fallback: an installed "Arial" gives "Arial,Noto Sans,sans-serif".
    return std::string(font) + "," + kSansFamilies;
}

} // namespace rt
