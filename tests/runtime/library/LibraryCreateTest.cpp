/*
 * Writes a small library of JSON, SVG and PNG files to a temporary folder, loads it, and checks
 * the objects built from each kind of symbol. The fixture writes the files first, then loads them
 * and gives the library to the runtime; a test may then bind its own classes to symbol names
 * before it creates objects. Expected sizes, positions and names follow from the symbol list and
 * the drawings written by the fixture.
 */
#include "runtime/library/Library.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SvgShape.h"
#include "runtime/display/TextField.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/run/Runtime.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace rt {
namespace {

// A cook whose construction hook records what the art placed, as game classes look up their named children.
class TestCook : public MovieClip {
public:
    // The findings are copied into fields during the hook. Looking at the finished object later
    // would not show whether its children, frame count and type name were there in time.
    void onConstruct() override {
        constructed = true;
        hatSeen = getChildByName("hat") != nullptr;
        hatType = hatSeen ? getChildByName("hat")->typeName() : "";
        framesSeen = totalFrames();
        typeSeen = typeName();
    }
    bool constructed = false;
    bool hatSeen = false;
    std::string hatType;
    int framesSeen = 0;
    std::string typeSeen;
};

// Has no timeline of its own, which is enough for a sprite symbol but not for a clip symbol.
class PlainPanel : public Sprite {};

// This is only the inside of a JSON list: writeLibrary() adds the brackets, so there is no comma
// after the last entry. The clips are nested, with Kitchen placing a Cook and Cook placing a Hat.
const char* kSymbols = R"(
  {"name": "Hat", "kind": "shape", "draw": [{"fill": "#FFFFFF", "stroke": {"w": 3, "c": "#4A2C1D"},
                                              "roundRect": [-20, -40, 40, 40, 8]}]},
  {"name": "Cook", "kind": "clip", "frames": 3, "layers": [
     {"keys": [{"frame": 1, "symbol": "Hat", "name": "hat", "y": -50}]}]},
  {"name": "Kitchen", "kind": "clip", "frames": 2, "layers": [
     {"keys": [{"frame": 1, "symbol": "Cook", "name": "cook", "x": 300}]}]},
  {"name": "Panel", "kind": "sprite", "draw": [{"fill": "#FFF4E0", "rect": [0, 0, 200, 100]}],
   "children": [{"symbol": "Hat", "name": "hat", "x": 100, "y": 90}]},
  {"name": "Pic", "kind": "svg", "file": "drawings/pic.svg"},
  {"name": "Ring", "kind": "svg", "file": "drawings/ring.svg"},
  {"name": "Photo", "kind": "bitmap", "file": "bitmaps/photo.png"},
  {"name": "Label", "kind": "text", "box": [-50, -10, 100, 20],
   "format": {"size": 20, "bold": true, "color": "#4A2C1D", "align": "center"}, "text": "Play"},
  {"name": "Note", "kind": "text", "box": [0, 0, 80, 40], "multiline": true, "html": "<b>Hot</b> pizza"},
  {"name": "Sign", "kind": "sprite", "children": [{"symbol": "Label", "name": "label", "x": 200, "y": 30}]},
  {"name": "Ok", "kind": "button", "up": "Hat",
   "down": {"children": [{"symbol": "Hat", "name": "pressed", "y": 4}]}}
)";

// Width and height differ, so swapping them would be noticed. The format has no alpha channel, so
// the pixels are expected to read back as opaque.
std::vector<uint8_t> tinyPng() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands over the PNG in several pieces, so each one is appended. The lambda
            // captures nothing because it must convert to a plain C function pointer; the vector
            // travels through the closure argument.
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

class LibraryCreate : public ::testing::Test {
protected:
    void SetUp() override {
        // Sets Kitchen as the root symbol. The index and the symbol list name files inside the
        // folder, so the drawings and the photo below are written before the library is loaded.
        m_folder.writeLibrary(kSymbols, "Kitchen");
        m_folder.write("drawings/pic.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
            <rect x="10" y="20" width="50" height="30" fill="#E8452C"/></svg>)");
        m_folder.write("drawings/ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
            <circle r="40" fill="none" stroke="#5BB55B" stroke-width="10"/></svg>)");
        m_folder.write("bitmaps/photo.png", tinyPng());
        library = Library::load(m_folder.dir());
        runtime.setSymbols(library.get());
    }

    // Members are destroyed in reverse order: the library goes first, then the runtime, and the
    // folder last.
    test::ArtFolder m_folder;
    Runtime runtime;
    std::unique_ptr<Library> library;
};

TEST_F(LibraryCreate, BoundClassSeesItsNamedChildrenInTheConstructionHook) {
    // Binding comes before creation, since the class is chosen when an object is made. It then
    // applies to objects made by code and to those placed by another symbol's timeline.
    library->classes().bind<TestCook>("Cook");
    // Made by code...
    auto cook = library->createAs<TestCook>("Cook");
    ASSERT_NE(cook, nullptr);
    EXPECT_TRUE(cook->constructed);
    EXPECT_TRUE(cook->hatSeen);
    EXPECT_EQ(cook->hatType, "Hat");
    EXPECT_EQ(cook->framesSeen, 3);
    EXPECT_EQ(cook->typeSeen, "Cook");
    // ...and by a timeline placing the symbol.
    auto kitchen = library->createAs<MovieClip>("Kitchen");
    auto* placed = kitchen->getChildByNameAs<TestCook>("cook");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->hatSeen);
    // 300 comes from the key in Kitchen, so the placement is applied to an object of the bound
    // class as well.
    EXPECT_EQ(placed->x(), 300);
}

TEST_F(LibraryCreate, ClassesBindToSpriteSymbolsToo) {
    // TestCook is a MovieClip, but Panel is a sprite symbol and has no frames to give, so the hook
    // sees a single frame.
    library->classes().bind<TestCook>("Panel");
    auto asClip = library->createAs<TestCook>("Panel");
    ASSERT_NE(asClip, nullptr);
    EXPECT_TRUE(asClip->hatSeen);
    EXPECT_EQ(asClip->framesSeen, 1);
    // Panel's own rectangle is drawn into the object itself, not into an extra child.
    EXPECT_FALSE(asClip->graphics().empty());

    // A second binding for the same name replaces the first.
    library->classes().bind<PlainPanel>("Panel");
    auto plain = library->createAs<PlainPanel>("Panel");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->getChildByName("hat"), nullptr);
    EXPECT_EQ(plain->typeName(), "Panel");

    // A clip symbol needs a class with a timeline.
    library->classes().bind<PlainPanel>("Cook");
    EXPECT_THROW(library->create("Cook"), std::logic_error);
}

TEST_F(LibraryCreate, TypeNameRoundTripsToTheSameArt) {
    // Each name is created twice, the second time from the type name of the first object. The
    // result must be a separate object with equal bounds.
    for (const std::string name : {"Hat", "Cook", "Kitchen", "Panel", "Pic", "Photo", "Ok", "Label"}) {
        SCOPED_TRACE(name);
        auto first = library->create(name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->typeName(), name);
        auto again = library->create(first->typeName());
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, first);
        EXPECT_EQ(again->typeName(), name);
        EXPECT_EQ(again->localBounds(), first->localBounds());
    }
    // An unknown name gives a null object and no exception.
    EXPECT_EQ(library->create("Unknown"), nullptr);
    EXPECT_FALSE(library->has("Unknown"));
    EXPECT_EQ(library->rootSymbol(), "Kitchen");
}

TEST_F(LibraryCreate, ClipInstancesShareOneTimeline) {
    auto a = library->createAs<MovieClip>("Kitchen");
    auto b = library->createAs<MovieClip>("Kitchen");
    // The timeline is one shared object, so instances must not change it for themselves. The
    // placed children are separate for each instance, as checked below.
    EXPECT_EQ(a->timeline(), b->timeline());
    EXPECT_EQ(a->totalFrames(), 2);
    EXPECT_NE(a->getChildByName("cook"), b->getChildByName("cook"));
}

TEST_F(LibraryCreate, SvgSymbolHasItsDrawnBoundsAndShape) {
    auto pic = library->createAs<SvgShape>("Pic");
    ASSERT_NE(pic, nullptr);
    // The bounds match the rectangle in the drawing and not its 100 by 100 viewBox. Half a unit of
    // tolerance leaves room for how the drawing is measured.
    Rectangle b = pic->localBounds();
    EXPECT_NEAR(b.x, 10, 0.5);
    EXPECT_NEAR(b.y, 20, 0.5);
    EXPECT_NEAR(b.width, 50, 0.5);
    EXPECT_NEAR(b.height, 30, 0.5);
    // A ring: hit on its stroke, not in its hole, not outside; the viewBox origin is the local origin.
    auto ring = library->createAs<SvgShape>("Ring");
    struct Probe {
        Point p;
        bool hit;
    };
    // The stroke is 10 wide on a radius of 40, so it covers distances 35 to 45 from the centre.
    // (0, -43) hits; (20, 20) is about 28 away and falls in the hole; (40, 40) is about 57 away
    // and misses, although it lies inside the bounding box.
    const Probe probes[] = {{{40, 0}, true},   {{0, -43}, true},  {{0, 0}, false},
                            {{20, 20}, false}, {{40, 40}, false}, {{-60, 0}, false}};
    for (const auto& probe : probes)
        EXPECT_EQ(ring->hitTestLocal(probe.p), probe.hit) << probe.p.x << "," << probe.p.y;
    // The outer edge is at 40 + 5 = 45, which gives a left side of -45 and a width of 90.
    EXPECT_NEAR(ring->localBounds().x, -45, 0.5);
    EXPECT_NEAR(ring->localBounds().width, 90, 0.5);
}

TEST_F(LibraryCreate, TextSymbolIsAFieldWithItsBoxFormatAndText) {
    auto label = library->createAs<TextField>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->boxWidth(), 100);
    EXPECT_EQ(label->boxHeight(), 20);
    EXPECT_EQ(label->defaultTextFormat().size, 20);
    EXPECT_EQ(label->defaultTextFormat().bold, true);
    EXPECT_EQ(label->defaultTextFormat().align, TextAlign::Center);
    EXPECT_EQ(label->textColor(), 0x4A2C1Du);
    EXPECT_FALSE(label->selectable());
    auto note = library->createAs<TextField>("Note");
    // The tags are gone from the plain text and survive as formatting: the range 0 to 3 covers
    // "Hot", which is bold.
    EXPECT_EQ(note->text(), "Hot pizza");
    EXPECT_TRUE(note->multiline());
    // The symbol only asks for multiline, and word wrap comes with it.
    EXPECT_TRUE(note->wordWrap());
    EXPECT_EQ(note->getTextFormat(0, 3).bold, true);
    // Placed, the field's box keeps its offset from the placement point.
    auto sign = library->createAs<Sprite>("Sign");
    auto* placed = sign->getChildByName("label");
    ASSERT_NE(placed, nullptr);
    // The position includes the box offset: 200 + (-50) = 150 across and 30 + (-10) = 20 down.
    EXPECT_EQ(placed->x(), 150);
    EXPECT_EQ(placed->y(), 20);
}

TEST_F(LibraryCreate, BitmapSymbolSharesDecodedPixels) {
    auto data = library->bitmap("Photo");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->width(), 3);
    EXPECT_EQ(data->height(), 2);
    // The value is in ARGB order: full alpha, full red, no green or blue.
    EXPECT_EQ(data->getPixel32(1, 1), 0xFFFF0000u);
    auto shown = library->createAs<Bitmap>("Photo");
    ASSERT_NE(shown, nullptr);
    // The pointers are equal, so drawing into these pixels would show in each bitmap that uses
    // them.
    EXPECT_EQ(shown->bitmapData(), data);
    // Asking for the pixels of a symbol of another kind gives null.
    EXPECT_EQ(library->bitmap("Hat"), nullptr);
}

TEST_F(LibraryCreate, ButtonGetsAnObjectPerStateWithFallbacks) {
    auto button = library->createAs<SimpleButton>("Ok");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->upState(), nullptr);
    // Over falls back to up, hit to up; each is its own object.
    EXPECT_EQ(button->overState()->typeName(), "Hat");
    EXPECT_NE(button->overState(), button->upState());
    EXPECT_EQ(button->hitTestState()->typeName(), "Hat");
    // The down state is written inline as a list of children, so it is built as a container and
    // not from a named symbol.
    auto* down = dynamic_cast<DisplayObjectContainer*>(button->downState());
    ASSERT_NE(down, nullptr);
    // An inline state has no symbol name of its own, so its type name is the button's name, a #
    // and the state.
    EXPECT_EQ(down->typeName(), "Ok#down");
    ASSERT_NE(down->getChildByName("pressed"), nullptr);
    EXPECT_EQ(down->getChildByName("pressed")->y(), 4);
}

} // namespace
} // namespace rt
