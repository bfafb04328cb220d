#pragma once

#include <set>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace rt {

// The fonts of the machine as text layout sees them: one Pango font map (over fontconfig) and one measuring
// context with fixed font options, shared by every layout of the process.
//
// NOTE: this is deliberately process-wide rather than per runtime: loading the font map and its fontconfig
// cache is slow (tens of milliseconds) and the result depends only on the installed fonts, so no state of one
// run can leak into another through it. It is never destroyed; layouts may outlive any runtime.
class FontSystem {
public:
    // The shared instance, made on first use.
    static FontSystem& instance();
    // Starts making the shared instance on a thread of its own, so that what the caller does meanwhile (reading
    // the art) overlaps fontconfig's set-up; the first use waits for it. Later calls do nothing; the thread is
    // joined at exit.
    static void prepareInBackground();

    // The context layouts are made on: unhinted metrics and unrounded glyph positions, so that measurements scale
    // exactly with the stage and drawing at any transform puts glyphs where measuring put them.
    PangoContext* context() const { return m_context; }
    // The Pango family list for a format's font name: "_sans" and unknown names give the device's sans-serif
    // family (Noto Sans), "_serif" serif, "_typewriter" monospace; an installed family is used as named.
    // Scripts the family lacks (CJK, Thai, Arabic...) are covered by fontconfig's fallback.
    std::string familyFor(std::string_view font) const;
    // Whether a family of this name (any letter case) is installed.
    bool hasFamily(std::string_view family) const;

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

private:
    FontSystem();

    PangoFontMap* m_fontMap;
    PangoContext* m_context;
    std::set<std::string> m_families; // lower case
};

} // namespace rt
