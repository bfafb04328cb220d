#include "runtime/sdl/SdlWindow.h"

#include "runtime/picture/ImageLibrary.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rt {

namespace {
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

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

SdlWindow::SdlWindow(const Options& options) : m_viewport(options.stageWidth, options.stageHeight) {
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

SdlWindow::~SdlWindow() { release(); }

void SdlWindow::release() {
    if (m_frame) cairo_surface_destroy(m_frame);
    m_frame = nullptr;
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
    // Frames come at the drawable's size; a stretch happens only for a frame drawn before a resize.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Point size = initialSize(options.stageWidth, options.stageHeight);
    Placement place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    if (options.placement && reachable(*options.placement)) place = *options.placement;
    m_window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) fail("cannot open the window");
    if (options.iconFile) setIcon(*options.iconFile);
    openRenderer(options.present);
    m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m_hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    refreshSize();
    if (options.fullScreen) toggleFullScreen();
}

void SdlWindow::setIcon(const std::string& file) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return;
    SDL_Surface* icon = nullptr;
    try {
        icon = ImageLibrary::get().load(source, /*freesrc=*/1);
    } catch (const std::runtime_error&) {
        SDL_RWclose(source);
    }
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

namespace {
// A GL rasterizer running on the processor draws a texture over the window by copying every pixel of it.
bool softwareGl() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos || text.find("swrast") != std::string::npos;
}
} // namespace

namespace {
// Whether the machine has a device a GL driver could draw on (on Linux a DRM node or the proprietary driver's
// device). Without one every GL is a software rasterizer, and asking which one it is costs much: loading it maps
// tens of megabytes of libraries (a compiler back end among them) that stay for the life of the process.
bool graphicsDevicePresent() {
#ifdef __linux__
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored) || std::filesystem::exists("/dev/nvidia0", ignored);
#else
    return true;
#endif
}
} // namespace

// The texture path needs a renderer that draws on a graphics processor; otherwise the window's own surface,
// updated by rectangles, is cheaper.
void SdlWindow::openRenderer(Present present) {
    if (present == Present::Texture || (present == Present::Automatic && graphicsDevicePresent())) tryTexture(present);
    // The window's surface must be the window system's own memory: SDL would otherwise back it by a texture of a
    // GL renderer, software GL included, which is what this path avoids.
    if (!m_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void SdlWindow::tryTexture(Present present) {
    // No vsync: the loop paces itself at the stage's frame rate and presents only frames that changed.
    m_renderer = SDL_CreateRenderer(m_window, -1, present == Present::Texture ? 0 : SDL_RENDERER_ACCELERATED);
    if (!m_renderer) {
        if (present == Present::Texture) fail("cannot create a renderer for the window");
        return;
    }
    SDL_RendererInfo info{};
    const bool accelerated = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                             !(std::string(info.name).starts_with("opengl") && softwareGl());
    if (present == Present::Automatic && !accelerated) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
}

void SdlWindow::ensureTexture(int width, int height) {
    if (m_texture && m_textureWidth == width && m_textureHeight == height) return;
    if (m_texture) SDL_DestroyTexture(m_texture);
    // Cairo's ARGB32 is one native-endian 32-bit word per pixel, alpha highest: SDL's ARGB8888. The stage is
    // opaque, so the texture is copied without blending.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture) fail("cannot create the stage texture");
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    m_textureWidth = width;
    m_textureHeight = height;
    m_wholeFrame = true;
}

void SdlWindow::upload(cairo_surface_t* frame, const std::vector<Rectangle>& rects) {
    if (!frame || cairo_image_surface_get_format(frame) != CAIRO_FORMAT_ARGB32) return;
    cairo_surface_flush(frame);
    if (frame != m_frame) {
        cairo_surface_reference(frame);
        if (m_frame) cairo_surface_destroy(m_frame);
        m_frame = frame;
        m_wholeFrame = true;
    }
    const int width = cairo_image_surface_get_width(frame), height = cairo_image_surface_get_height(frame);
    if (m_renderer) ensureTexture(width, height);
    for (const Rectangle& r : rects) {
        const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(r.right())), 0, width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(r.bottom())), 0, height);
        if (x1 <= x0 || y1 <= y0) continue;
        m_pending.push_back({double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
        m_needsPresent = true;
    }
    if (!m_renderer || m_wholeFrame) return;
    // The texture takes the rectangles at once: the frame may change before the next present.
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    for (const Rectangle& r : m_pending) {
        SDL_Rect area{int(r.x), int(r.y), int(r.width), int(r.height)};
        SDL_UpdateTexture(m_texture, &area, data + size_t(area.y) * size_t(stride) + size_t(area.x) * 4, stride);
    }
    m_pending.clear();
}

// Copies the rectangles of the frame into the window's surface (all of it when they are empty), stretching a
// frame that does not have the surface's size.
void SdlWindow::copyToSurface(const std::vector<Rectangle>& rects) {
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target || !m_frame) return;
    const int width = cairo_image_surface_get_width(m_frame), height = cairo_image_surface_get_height(m_frame);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(m_frame), width, height, 32,
                                           cairo_image_surface_get_stride(m_frame), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (width != target->w || height != target->h) {
        SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(m_window);
    } else if (rects.empty()) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(m_window);
    } else {
        std::vector<SDL_Rect> areas;
        for (const Rectangle& r : rects) {
            SDL_Rect area{int(r.x), int(r.y), int(r.width), int(r.height)};
            SDL_Rect to = area;
            SDL_BlitSurface(source, &area, target, &to);
            areas.push_back(area);
        }
        SDL_UpdateWindowSurfaceRects(m_window, areas.data(), int(areas.size()));
    }
    SDL_FreeSurface(source);
}

void SdlWindow::presentIfNeeded() {
    if (!m_needsPresent) return;
    m_needsPresent = false;
    if (!m_renderer) {
        copyToSurface(m_wholeFrame ? std::vector<Rectangle>{} : m_pending);
        m_pending.clear();
        m_wholeFrame = false;
        return;
    }
    if (m_wholeFrame && m_frame) {
        // A new frame surface, a new texture or a repaint: the whole frame goes up once.
        ensureTexture(cairo_image_surface_get_width(m_frame), cairo_image_surface_get_height(m_frame));
        SDL_UpdateTexture(m_texture, nullptr, cairo_image_surface_get_data(m_frame),
                          cairo_image_surface_get_stride(m_frame));
    }
    m_pending.clear();
    m_wholeFrame = false;
    if (!m_texture) return;
    // The texture covers the whole output, so there is nothing to clear first.
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void SdlWindow::refreshSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_viewport.setWindowSize(w, h);
    if (m_renderer) {
        if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0) m_viewport.setOutputSize(w, h);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(m_window)) {
        // The surface is made again at the new size when asked for after a resize.
        m_viewport.setOutputSize(surface->w, surface->h);
    }
    invalidate();
}

bool SdlWindow::resize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    for (int wait = 0; wait < 50; ++wait) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (w == width && h == height) {
            refreshSize();
            return true;
        }
        SDL_Delay(10);
    }
    refreshSize();
    return false;
}

void SdlWindow::setCursor(Cursor cursor) {
    if (cursor == m_cursor) return;
    // The shape is set before the pointer is shown again, so going from hidden to hand does not
    // flash the old look.
    if (cursor != Cursor::Hidden) SDL_SetCursor(cursor == Cursor::Hand ? m_hand : m_arrow);
    if ((cursor == Cursor::Hidden) != (m_cursor == Cursor::Hidden))
        SDL_ShowCursor(cursor == Cursor::Hidden ? SDL_DISABLE : SDL_ENABLE);
    m_cursor = cursor;
}

int SdlWindow::displayIndex() const { return std::max(0, SDL_GetWindowDisplayIndex(m_window)); }

uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(m_window); }

} // namespace rt
