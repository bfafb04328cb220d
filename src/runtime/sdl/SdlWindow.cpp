#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// The window's first size: the stage's, scaled down (keeping its shape) when the screen's usable area is smaller.
SDL_Point initialSize(int stageWidth, int stageHeight) {
    SDL_Rect usable;
    double scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, 0.95 * usable.w / stageWidth, 0.9 * usable.h / stageHeight});
    return {static_cast<int>(std::lround(stageWidth * scale)), static_cast<int>(std::lround(stageHeight * scale))};
}

// Whether a placement can be taken again: a part of its title area (the top 32 points, 64 across) on a screen, so
// that the player can grab the window, and a size no screen's usable area is too small for.
bool reachable(const SdlWindow::Placement& p) {
    if (p.width < 64 || p.height < 64) return false;
    SDL_Rect title{p.x, p.y, p.width, 32};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect usable, common;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) continue;
        if (SDL_IntersectRect(&title, &usable, &common) && common.w >= 64 && common.h >= 16 && p.width <= usable.w &&
            p.height <= usable.h)
            return true;
    }
    return false;
}
} // namespace

SdlWindow::SdlWindow(const Options& options)
    : m_viewport(options.stageWidth, options.stageHeight), m_stageWidth(options.stageWidth),
      m_stageHeight(options.stageHeight) {
    // Read when the video subsystem starts (the window class hints have no macro in every SDL 2 release).
    if (!options.appName.empty()) {
        SDL_SetHint(SDL_HINT_APP_NAME, options.appName.c_str());
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", options.appName.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", options.appName.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
    try {
        openWindow(options);
    } catch (...) {
        // A constructor that throws runs no destructor: give back what was made so far.
        release();
        throw;
    }
}

SdlWindow::~SdlWindow() {
    release();
}

void SdlWindow::release() {
    if (m_hand) SDL_FreeCursor(m_hand);
    if (m_arrow) SDL_FreeCursor(m_arrow);
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_hand = m_arrow = nullptr;
    m_texture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::openWindow(const Options& options) {
    // Linear filtering when the texture is stretched; the stage is rarely shown at its own size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Point size = initialSize(options.stageWidth, options.stageHeight);
    Placement place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    if (options.placement && reachable(*options.placement)) place = *options.placement;
    m_window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) fail("cannot open the window");
    if (options.iconFile) setIcon(*options.iconFile);
    if (options.fullScreen) toggleFullScreen();
    // No vsync: the loop paces itself at the stage's frame rate and presents only frames that changed.
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) fail("cannot create a renderer for the window");
    createTexture(options.stageWidth, options.stageHeight);
    m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m_hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    refreshSize();
}

void SdlWindow::setIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::raise() {
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlWindow::toggleFullScreen() {
    if (!m_fullScreen) m_windowed = placement();
    // The desktop's resolution, not a mode change: the stage is stretched to the screen as to any window size.
    if (SDL_SetWindowFullscreen(m_window, m_fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    m_fullScreen = !m_fullScreen;
    refreshSize();
}

SdlWindow::Placement SdlWindow::placement() const {
    if (m_fullScreen) return m_windowed;
    Placement p;
    SDL_GetWindowPosition(m_window, &p.x, &p.y);
    SDL_GetWindowSize(m_window, &p.width, &p.height);
    // SDL reports where the drawable area is, but a window manager places a new window's frame at the position it
    // is given: the frame's corner is what opens the next window at the same place (without it the window would
    // creep down by its title bar at each start).
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0) {
        p.x -= left;
        p.y -= top;
    }
    return p;
}

void SdlWindow::createTexture(int width, int height) {
    // Cairo's ARGB32 is one native-endian 32-bit word per pixel, alpha highest: SDL's ARGB8888. The stage is
    // opaque, so the texture is copied without blending.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture) fail("cannot create the stage texture");
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
}

void SdlWindow::upload(cairo_surface_t* frame, const std::vector<Rectangle>& rects) {
    if (!frame || cairo_image_surface_get_format(frame) != CAIRO_FORMAT_ARGB32) return;
    cairo_surface_flush(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    int stride = cairo_image_surface_get_stride(frame);
    int width = std::min(m_stageWidth, cairo_image_surface_get_width(frame));
    int height = std::min(m_stageHeight, cairo_image_surface_get_height(frame));
    for (const Rectangle& r : rects) {
        int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width);
        int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, height);
        int x1 = std::clamp(static_cast<int>(std::ceil(r.right())), 0, width);
        int y1 = std::clamp(static_cast<int>(std::ceil(r.bottom())), 0, height);
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
        SDL_UpdateTexture(m_texture, &area, data + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4,
                          stride);
        m_needsPresent = true;
    }
}

void SdlWindow::presentIfNeeded() {
    if (!m_needsPresent) return;
    m_needsPresent = false;
    StageViewport::PixelRect r = m_viewport.stageRect();
    SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    SDL_RenderPresent(m_renderer);
}

void SdlWindow::refreshSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_viewport.setWindowSize(w, h);
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0) m_viewport.setOutputSize(w, h);
    m_needsPresent = true;
}

void SdlWindow::setCursor(Cursor cursor) {
    if (cursor == m_cursor) return;
    if (cursor != Cursor::Hidden) SDL_SetCursor(cursor == Cursor::Hand ? m_hand : m_arrow);
    if ((cursor == Cursor::Hidden) != (m_cursor == Cursor::Hidden))
        SDL_ShowCursor(cursor == Cursor::Hidden ? SDL_DISABLE : SDL_ENABLE);
    m_cursor = cursor;
}

int SdlWindow::displayIndex() const {
    return std::max(0, SDL_GetWindowDisplayIndex(m_window));
}

uint32_t SdlWindow::windowId() const {
    return SDL_GetWindowID(m_window);
}

} // namespace rt
