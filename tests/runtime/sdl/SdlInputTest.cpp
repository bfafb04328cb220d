/*
 * Hands hand-built SDL events to SdlInput and checks what the runtime makes of them: mouse events
 * on a sprite, activation, exit, key codes, the full-screen switch and the stage's screen size.
 * The fixture opens the window, shrinks it and refreshes its size before SdlInput is made on it.
 * The helpers fill in one kind of SDL_Event and pass it to handle(); listeners on the sprite
 * append tags to a list, so a test can compare both what arrived and in which order.
 */
#include "runtime/sdl/SdlInput.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"
#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace rt;

namespace {

// A real SDL window on the offscreen video driver (no display needed), made half the stage's size, with a 100 x 100
// sprite at stage point (600, 400); events are built by hand and handed to SdlInput.
struct SdlInputTest : ::testing::Test {
    // Declared first and so destroyed last: the input made on this runtime is gone before it.
    HeadlessRuntime rt;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> input;
    std::shared_ptr<Sprite> target = make<Sprite>();
    std::vector<std::string> seen;

    void SetUp() override {
        // SDL picks its video driver when video starts, so the hint has to be set before the
        // window is made.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        window = std::make_unique<SdlWindow>(SdlWindow::Options{});
        // Half of 1024 x 680, so a window point doubles on its way to the stage: (300, 200)
        // becomes (600, 400).
        SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), 512, 340);
        // Called by hand, as no size event reaches SdlInput here; it does not exist yet.
        window->refreshSize();
        input = std::make_unique<SdlInput>(rt, *window);
        target->graphics().beginFill(0xFF0000);
        target->graphics().drawRect(0, 0, 100, 100);
        target->graphics().endFill();
        target->setX(600);
        target->setY(400);
        rt.stage().addChild(target);
        target->addEventListener(MouseEvent::MOUSE_DOWN, record("down"));
        target->addEventListener(MouseEvent::CLICK, record("click"));
    }
    // Reverse order of SetUp(): the input goes before the window it was made on.
    void TearDown() override {
        input.reset();
        window.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // The listener captures this fixture, so it must not fire after the fixture is gone.
    Listener record(const std::string& tag) {
        return Listener([this, tag](Event&) { seen.push_back(tag); });
    }

    // Takes window points, not stage units. A device id of SDL_TOUCH_MOUSEID marks a mouse event
    // that SDL made from a touch.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        // The values follow the field order of SDL_MouseButtonEvent. The state field stays 0 for
        // press and release alike, so the type alone tells them apart.
        e.button = {type, 0, window->windowId(), which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
        input->handle(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, so x = 650 / 1024 means stage
    // x 650 whatever the window's size.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = window->windowId();
        input->handle(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = window->windowId();
        e.window.event = what;
        input->handle(e);
    }
    // For events that carry nothing but their type.
    void plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        input->handle(e);
    }
};

TEST_F(SdlInputTest, MouseClickInTheShrunkWindowLandsOnTheStagePoint) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 300, 200); // stage (600, 400): the sprite's corner
    // Still inside the sprite, which ends at (700, 500), so press and release on the same object
    // make a click.
    mouseButton(SDL_MOUSEBUTTONUP, 349, 249);   // stage (698, 498)
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
    seen.clear();
    mouseButton(SDL_MOUSEBUTTONDOWN, 290, 200); // stage (580, 400): beside it
    EXPECT_TRUE(seen.empty());
    // The pointer moves to 290 * 2 = 580 even where the press hits no listener.
    EXPECT_NEAR(rt.pointer().position().x, 580, 1e-9);
}

TEST_F(SdlInputTest, FirstFingerIsThePointerAndTouchCopiesOfMouseAreIgnored) {
    finger(SDL_FINGERDOWN, 7, 650.f / 1024, 450.f / 680);
    finger(SDL_FINGERDOWN, 8, 0.01f, 0.01f); // a second finger: ignored
    // SDL's mouse copy of the touch must not press a second time.
    mouseButton(SDL_MOUSEBUTTONDOWN, 325, 225, SDL_TOUCH_MOUSEID);
    // Lifting the ignored finger must not release the first one: a release up in that corner would
    // be off the sprite and cost the click.
    finger(SDL_FINGERUP, 8, 0.01f, 0.01f);
    finger(SDL_FINGERUP, 7, 660.f / 1024, 460.f / 680);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
    // The position is that of the release, not of the press at 650. The tolerance is wider than
    // for the mouse because the fractions are floats.
    EXPECT_NEAR(rt.pointer().position().x, 660, 1e-3);
    EXPECT_NEAR(rt.pointer().position().y, 460, 1e-3);
}

TEST_F(SdlInputTest, FocusAndBackgroundBecomeActivation) {
    std::vector<std::string> app;
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE})
        rt.app().addEventListener(type, Listener([&app](Event& e) { app.push_back(e.type()); }));
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    plain(SDL_APP_WILLENTERBACKGROUND);
    plain(SDL_APP_DIDENTERFOREGROUND);
    // Focus and background each give their own pair, with no event doubled or dropped.
    EXPECT_EQ(app, (std::vector<std::string>{Event::DEACTIVATE, Event::ACTIVATE, Event::DEACTIVATE, Event::ACTIVATE}));
}

TEST_F(SdlInputTest, CloseButtonClosesTheAppThroughExiting) {
    bool exiting = false;
    rt.app().addEventListener(Event::EXITING, Listener([&](Event&) { exiting = true; }));
    plain(SDL_QUIT);
    // The listener does not cancel the event, so the exit goes ahead after it.
    EXPECT_TRUE(exiting);
    EXPECT_TRUE(rt.app().exitRequested());
}

TEST_F(SdlInputTest, EscapeIsTheBackKey) {
    std::vector<uint32_t> codes;
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                                Listener([&](Event& e) { codes.push_back(static_cast<KeyboardEvent&>(e).keyCode); }));
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.windowID = window->windowId();
    e.key.keysym.sym = SDLK_ESCAPE;
    input->handle(e);
    e.key.keysym.sym = SDLK_VOLUMEUP; // no code: not sent
    input->handle(e);
    EXPECT_EQ(codes, (std::vector<uint32_t>{Keyboard::BACK}));
    EXPECT_TRUE(rt.app().exitRequested()); // the back key's default action
}

TEST_F(SdlInputTest, FullScreenKeysSwitchTheWindowAndNeverReachTheGame) {
    std::vector<uint32_t> codes;
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                                Listener([&](Event& e) { codes.push_back(static_cast<KeyboardEvent&>(e).keyCode); }));
    // Sends one key event; a nonzero repeat marks a key that is being held down.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.key.type = type;
        e.key.windowID = window->windowId();
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        input->handle(e);
    };
    key(SDL_KEYDOWN, SDLK_F11);
    EXPECT_TRUE(window->fullScreen());
    key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1); // the held key repeating: still one switch
    key(SDL_KEYUP, SDLK_F11);
    EXPECT_TRUE(window->fullScreen());
    // The second way to switch, which here leads back out of the full screen that F11 turned on.
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->fullScreen());
    key(SDL_KEYDOWN, SDLK_RETURN); // Enter alone is the game's
    // One code in the list proves that F11, its repeat and Alt+Enter were all kept from the stage.
    EXPECT_EQ(codes, (std::vector<uint32_t>{Keyboard::ENTER}));
}

} // namespace

// On the desktop the stage is stretched to the window, so the screen it is shown on is the window's drawable (the
// popups' stretch and the banner's size read it), also after a resize; the monitor's size says nothing about it.
TEST_F(SdlInputTest, TheStagesScreenIsTheWindowAlsoAfterAResize) {
    // Called directly for the first size; after the resize below, the event alone has to bring the
    // stage up to date.
    SdlInput::describeScreen(rt, *window);
    EXPECT_EQ(rt.stage().fullScreenWidth(), window->viewport().stageRect().width);
    EXPECT_EQ(rt.stage().fullScreenHeight(), window->viewport().stageRect().height);
    const int before = rt.stage().fullScreenWidth();

    // No refreshSize() here, unlike in SetUp(): handling the size event has to read the new size.
    SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), 900, 300);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(rt.stage().fullScreenWidth(), window->viewport().stageRect().width);
    EXPECT_EQ(rt.stage().fullScreenHeight(), window->viewport().stageRect().height);
    // The two comparisons above would also pass if neither side had moved; this one shows that the
    // resize arrived.
    EXPECT_NE(rt.stage().fullScreenWidth(), before);
    // 300 is under half of 900, while a 16:9 screen, or the stage's own 1024 x 680, is taller than
    // half its width.
    EXPECT_LT(rt.stage().fullScreenHeight(), rt.stage().fullScreenWidth() / 2) << "the window's shape, not a monitor's";
}
