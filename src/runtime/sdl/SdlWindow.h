#pragma once

#include "runtime/geom/Rectangle.h"
#include "runtime/sdl/StageViewport.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// The desktop window the stage is shown in: resizable, the stage stretched to fill it exactly. Frames arrive as
// the renderer's ARGB32 image drawn at the window's drawable size (outputWidth × outputHeight), so the stretch
// costs nothing here. Two ways to the screen:
// - with an accelerated renderer, the changed rectangles are copied into a streaming texture of the frame's size,
//   which is drawn over the whole window (no clear: it covers it) and presented;
// - without one (no GPU, or a software GL rasterizer, where a texture draw is a processor copy of the whole
//   window), the changed rectangles are copied into the window's own surface and only they are updated on the
//   screen (SDL_UpdateWindowSurfaceRects).
// Either way the window is presented only when a frame drew something or the window system asks for a repaint.
// Also owns the pointer's look (arrow or hand, shown or hidden), and the window's place on the desktop: where it
// opens, its icon, and full screen (the desktop's form of a phone's full-screen display state) switched on and off.
class SdlWindow {
public:
    // How the pointer looks over the window.
    enum class Cursor { Arrow, Hand, Hidden };

    // Where a window lies on the desktop when not in full screen: the top left corner of its frame (the window
    // manager's title bar and borders included) in desktop coordinates, and the size of its drawable area in window
    // points; the two a window is opened with.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Placement&) const = default;
    };

    // How frames reach the screen (see above); Automatic picks the texture only with an accelerated renderer.
    enum class Present { Automatic, Texture, Surface };

    struct Options {
        // The title bar's text.
        std::string title;
        // The application's name as the window system groups windows by it (X11's window class, Wayland's app
        // id); a desktop entry names it as its StartupWMClass. Empty: SDL's default, the program's name.
        std::string appName;
        int stageWidth = 1024;
        int stageHeight = 680;
        // Where the window was last (WindowPlacementFile). Taken when at least a corner of its title area lies on
        // a screen; otherwise, or when none, the window opens centred at the stage's size (smaller on a small
        // screen).
        std::optional<Placement> placement;
        // Opens in full screen (on the desktop the window covers its screen).
        bool fullScreen = false;
        // A PNG file shown as the window's icon; none, or a file that cannot be read, keeps the system's.
        std::optional<std::string> iconFile;
        Present present = Present::Automatic;
    };

    // Opens the window (starting SDL's video subsystem); std::runtime_error with SDL's reason when it cannot.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Takes the given rectangles (frame pixels) of an ARGB32 frame, normally of the output size; a frame of
    // another size (drawn before a resize) is stretched over the window until the next one.
    void upload(cairo_surface_t* frame, const std::vector<Rectangle>& rects);
    // The next present() shows the whole frame again (the window was exposed or resized).
    void invalidate() { m_needsPresent = m_wholeFrame = true; }
    // Shows what was uploaded since the last time, if anything.
    void presentIfNeeded();
    // The drawable's size in pixels, which frames should have.
    int outputWidth() const { return m_viewport.stageRect().width; }
    int outputHeight() const { return m_viewport.stageRect().height; }
    // Whether frames go through a texture (an accelerated renderer) rather than the window's surface.
    bool usesTexture() const { return m_renderer != nullptr; }

    // Gives the window a size in window coordinates and waits (up to half a second, handling no events) until the
    // window system has applied it; false when it did not. For scripted runs and benchmarks.
    bool resize(int width, int height);
    // Reads the window's and the drawable's sizes again (after a resize or a move to another screen).
    void refreshSize();
    // The mapping from window points to stage points.
    const StageViewport& viewport() const { return m_viewport; }

    // Shows the arrow, the hand or no pointer at all; calls the system only when the look changes.
    void setCursor(Cursor cursor);

    // Brings the window to the front and gives it the focus (from a minimised state too).
    void raise();
    // Switches between full screen and the window at its last placement.
    void toggleFullScreen();
    bool fullScreen() const { return m_fullScreen; }
    // The window's placement outside full screen: the current one, or in full screen the one it returns to.
    Placement placement() const;

    // The index of the screen the window is on (SDL's display index).
    int displayIndex() const;
    uint32_t windowId() const;

private:
    void openWindow(const Options& options);
    void setIcon(const std::string& file);
    void openRenderer(Present present);
    void tryTexture(Present present);
    void ensureTexture(int width, int height);
    void copyToSurface(const std::vector<Rectangle>& rects);
    void release();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0, m_textureHeight = 0;
    // The last frame (referenced), for repaints of the window's surface, and the rectangles still to show.
    cairo_surface_t* m_frame = nullptr;
    std::vector<Rectangle> m_pending;
    bool m_wholeFrame = true;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    StageViewport m_viewport;
    bool m_needsPresent = true;
    bool m_fullScreen = false;
    // The placement to report while in full screen.
    Placement m_windowed;
    Cursor m_cursor = Cursor::Arrow;
};

} // namespace rt
