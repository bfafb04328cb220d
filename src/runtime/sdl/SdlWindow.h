#pragma once

#include "runtime/geom/Rectangle.h"
#include "runtime/sdl/StageViewport.h"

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
// or hand, shown or hidden).
class SdlWindow {
public:
    // How the pointer looks over the window.
    enum class Cursor { Arrow, Hand, Hidden };

    struct Options {
        std::string title = "Pizza Chef";
        int stageWidth = 1024;
        int stageHeight = 680;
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

    // The index of the screen the window is on (SDL's display index).
    int displayIndex() const;
    uint32_t windowId() const;

private:
    void openWindow(const Options& options);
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
    Cursor m_cursor = Cursor::Arrow;
};

} // namespace rt
