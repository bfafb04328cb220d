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
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// The desktop window the stage is shown in: resizable, the stage stretched to fill it exactly. Frames arrive as
// the renderer's ARGB32 image; only their changed rectangles are copied into a streaming texture, and the window
// is presented when something changed or the window system asks for a repaint. Also owns the pointer's look (arrow
// or hand, shown or hidden), and the window's place on the desktop: where it opens, its icon, and full screen (the
// desktop's form of a phone's full-screen display state) switched on and off.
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
    };

    // Opens the window (starting SDL's video subsystem); std::runtime_error with SDL's reason when it cannot.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Copies the given rectangles (stage pixels) of a stage-sized ARGB32 image into the texture.
    void upload(cairo_surface_t* frame, const std::vector<Rectangle>& rects);
    // The next present() draws even without a new frame (the window was exposed or resized).
    void invalidate() { m_needsPresent = true; }
    // Draws the texture stretched over the window and shows it, when something changed since the last time.
    void presentIfNeeded();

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
    void createTexture(int width, int height);
    void release();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    StageViewport m_viewport;
    int m_stageWidth, m_stageHeight;
    bool m_needsPresent = true;
    bool m_fullScreen = false;
    // The placement to report while in full screen.
    Placement m_windowed;
    Cursor m_cursor = Cursor::Arrow;
};

} // namespace rt
