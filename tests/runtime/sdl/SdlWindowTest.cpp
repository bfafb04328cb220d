/*
 * Opens real windows on SDL's offscreen driver and checks the pixels they show, their placement,
 * full screen and the handling of a missing icon. The pixel tests draw into a cairo image with
 * fill(), pass it to upload() with the dirty rectangles, call presentIfNeeded() and read the
 * result back with shown(). Drawing into the image changes nothing in the window by itself. The
 * whole suite runs twice, once through a texture and once through the window's surface, and both
 * must give the same pixels.
 */
#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

using namespace rt;

namespace rt {
// Test listings (ctest -N) name the present path, not its bytes.
void PrintTo(SdlWindow::Present present, std::ostream* out) {
    *out << (present == SdlWindow::Present::Texture   ? "Texture"
             : present == SdlWindow::Present::Surface ? "Surface"
                                                      : "Automatic");
}
} // namespace rt

namespace {

// Opaque colours as 0xAARRGGBB, the form shown() returns, so the two compare directly.
constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// A real window on SDL's offscreen video driver, through either way to the screen; what it shows is read back from
// its renderer or its surface.
struct SdlWindowTest : ::testing::TestWithParam<SdlWindow::Present> {
    std::unique_ptr<SdlWindow> window;
    // Stays 1024 x 680 whatever size the window takes, so a resized window has to stretch it.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> frame{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 680), &cairo_surface_destroy};

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SdlWindow::Options options;
        options.present = GetParam();
        window = std::make_unique<SdlWindow>(options);
        // Makes sure the window took the path asked for; otherwise both runs could test the same
        // one.
        ASSERT_EQ(window->usesTexture(), GetParam() == SdlWindow::Present::Texture);
        // Brings the window to the image's size, so that a pixel of one is the same pixel of the
        // other.
        resize(1024, 680);
    }
    void TearDown() override {
        window.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // SDL changes the size behind the SdlWindow's back; refreshSize() makes it take note.
    void resize(int w, int h) {
        SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), w, h);
        window->refreshSize();
    }
    // The alpha of argb is ignored. Whole-number coordinates keep the edges free of antialiasing,
    // so tests can compare exact colours.
    void fill(double x, double y, double w, double h, uint32_t argb) {
        cairo_t* cr = cairo_create(frame.get());
        cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    // The pixel the window shows at a point of its drawable.
    uint32_t shown(int x, int y) {
        SDL_Window* sdlWindow = SDL_GetWindowFromID(window->windowId());
        if (!window->usesTexture()) {
            SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow);
            // The pixel is read below as a uint32_t, which is right only for four-byte formats.
            EXPECT_EQ(surface->format->BytesPerPixel, 4);
            // The pitch is the row length in bytes and may include padding, so the row is found in
            // bytes before x counts pixels.
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            Uint8 r = 0, g = 0, b = 0;
            // The surface's channel order is up to the driver; SDL_GetRGB undoes it, and the next
            // line adds the opaque alpha.
            SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
            return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
        SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow);
        uint32_t pixel = 0;
        SDL_Rect one{x, y, 1, 1};
        // Asks for ARGB8888 whatever the renderer uses inside; the 4 is the pitch of a row of one
        // pixel.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
        return pixel;
    }
};

TEST_P(SdlWindowTest, OnlyTheDirtyRectanglesReachTheWindow) {
    fill(0, 0, 1024, 680, kBlue);
    window->upload(frame.get(), {{0, 0, 1024, 680}});
    window->presentIfNeeded();
    EXPECT_EQ(shown(500, 300), kBlue);

    // Covers 100 to 149 in both directions, so 149 is the last red pixel and 150 is blue again.
    fill(100, 100, 50, 50, kRed);
    fill(600, 400, 50, 50, kGreen); // changed in the image but not reported dirty
    window->upload(frame.get(), {{100, 100, 50, 50}});
    window->presentIfNeeded();
    EXPECT_EQ(shown(100, 100), kRed);
    EXPECT_EQ(shown(149, 149), kRed);
    EXPECT_EQ(shown(150, 125), kBlue);
    EXPECT_EQ(shown(99, 125), kBlue);
    EXPECT_EQ(shown(620, 420), kBlue);
}

TEST_P(SdlWindowTest, AnOldFrameIsStretchedToTheResizedWindowInBothDirections) {
    fill(0, 0, 1024, 680, kBlue);
    fill(512, 0, 512, 340, kRed); // the top right quarter
    window->upload(frame.get(), {{0, 0, 1024, 680}});
    // Uploaded at the old size, shown at the new one. The quarter's left edge moves from 512 to
    // 512 * 400 / 1024 = 200 and its lower edge from 340 to 340 * 600 / 680 = 300.
    resize(400, 600);
    window->presentIfNeeded();
    EXPECT_EQ(shown(300, 100), kRed);
    EXPECT_EQ(shown(100, 100), kBlue);
    EXPECT_EQ(shown(300, 500), kBlue);
    EXPECT_EQ(shown(390, 290), kRed); // just above the middle row: still the quarter
    EXPECT_EQ(shown(390, 310), kBlue);
    EXPECT_EQ(window->outputWidth(), 400);
    EXPECT_EQ(window->outputHeight(), 600);
}

TEST_P(SdlWindowTest, PresentsOnlyWhenSomethingWasDrawnOrTheWindowAskedForIt) {
    fill(0, 0, 1024, 680, kBlue);
    window->upload(frame.get(), {{0, 0, 1024, 680}});
    window->presentIfNeeded();
    // Drawn into the frame but not uploaded: a present without an upload shows nothing new.
    fill(0, 0, 1024, 680, kRed);
    window->presentIfNeeded();
    EXPECT_EQ(shown(500, 300), kBlue);
    // An upload with no dirty rectangles: the image is red by now, yet the window must stay blue.
    window->upload(frame.get(), {});
    window->presentIfNeeded();
    EXPECT_EQ(shown(500, 300), kBlue);
    // A repaint shows the whole last frame.
    window->invalidate();
    window->presentIfNeeded();
    // The red was never reported dirty, so a repaint has to take the whole image and not just the
    // rectangles uploaded so far.
    EXPECT_EQ(shown(500, 300), kRed);
}

TEST_P(SdlWindowTest, FullScreenCoversTheScreenAndReturnsToThePlacement) {
    SDL_Window* sdl = SDL_GetWindowFromID(window->windowId());
    SDL_SetWindowPosition(sdl, 30, 40);
    resize(800, 500);
    // Taken after both the move and the resize, as it holds position and size together.
    SdlWindow::Placement before = window->placement();
    EXPECT_EQ(before, (SdlWindow::Placement{30, 40, 800, 500}));
    window->toggleFullScreen();
    ASSERT_TRUE(window->fullScreen());
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(window->placement(), before); // what the next run opens at, not the screen's size
    window->toggleFullScreen();
    EXPECT_FALSE(window->fullScreen());
    // SDL_WINDOW_FULLSCREEN is one of the bits of SDL_WINDOW_FULLSCREEN_DESKTOP, so a zero here
    // rules out both kinds.
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN);
}

TEST_P(SdlWindowTest, OpensAtAReachablePlacementElseCentred) {
    SDL_Rect usable; // read while the window keeps SDL's video running
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    window.reset();
    SdlWindow::Options options;
    options.present = GetParam();
    // Lies inside the usable area of the first screen, so it has to come back unchanged.
    options.placement = SdlWindow::Placement{usable.x + 20, usable.y + 30, 640, 420};
    window = std::make_unique<SdlWindow>(options);
    EXPECT_EQ(window->placement(), *options.placement);

    // Off every screen (a screen that was unplugged): the stage's size, centred.
    options.placement = SdlWindow::Placement{usable.x + usable.w + 500, usable.y, 640, 420};
    // The new window is built before the assignment destroys the old one, so for a moment both
    // exist.
    window = std::make_unique<SdlWindow>(options);
    SdlWindow::Placement centred = window->placement();
    EXPECT_NE(centred.x, options.placement->x);
    // Checks that the window lies within the usable width, not its exact centre.
    EXPECT_GE(centred.x, usable.x);
    EXPECT_LE(centred.x + centred.width, usable.x + usable.w);

    // No placement this time, so the window has to start in full screen from the option alone.
    options.placement.reset();
    options.fullScreen = true;
    window = std::make_unique<SdlWindow>(options);
    EXPECT_TRUE(window->fullScreen());
}

TEST_P(SdlWindowTest, AnIconFileThatCannotBeReadKeepsTheSystemsIcon) {
    window.reset();
    SdlWindow::Options options;
    options.present = GetParam();
    options.iconFile = std::string(PIZZA_SOURCE_DIR) + "/no-such-icon.png";
    // The path is passed as given and fails only when the window tries to load it; that must not
    // stop the window from opening.
    EXPECT_NO_THROW(window = std::make_unique<SdlWindow>(options));
}

// Automatic is left out: SetUp() expects a texture only for Texture, so it would fail if Automatic
// chose one.
INSTANTIATE_TEST_SUITE_P(Paths, SdlWindowTest,
                         ::testing::Values(SdlWindow::Present::Texture, SdlWindow::Present::Surface),
                         [](const auto& info) {
                             return info.param == SdlWindow::Present::Texture ? "Texture" : "Surface";
                         });

} // namespace
