// The one memory budget of the raster cache and the filter cache: eviction across both by last use, what a change
// of screen frees, and memory given back once after the caches shrank.
#include "RenderFixture.h"

#include "runtime/display/Filter.h"
#include "runtime/render/ImageMemory.h"

#include <functional>

using namespace rt;
using namespace rt::test;

namespace {

// A 10 x 10 square with a wide glow: a small raster and a filtered layer many times its size.
std::shared_ptr<DisplayObject> glowing() {
    auto holder = make<Sprite>();
    holder->addChild(rectShape(0, 0, 10, 10, 0xC03020));
    GlowFilter glow;
    glow.blurX = glow.blurY = 24;
    holder->setFilters({glow});
    holder->setX(40);
    holder->setY(10);
    return holder;
}

// A screen of `count` squares of 36 x `height` in a row, in its own container.
std::shared_ptr<Sprite> screenOf(int count, uint32_t color, double y, double height = 36) {
    auto screen = make<Sprite>();
    for (int i = 0; i < count; ++i)
        screen->addChild(rectShape(i * 40, y, 36, height, color));
    return screen;
}

// The bytes an object's entries take, drawn alone on a stage of the same size.
size_t bytesOf(const std::function<std::shared_ptr<DisplayObject>()>& make) {
    RenderScene probe(420, 320);
    probe.stage().addChild(make());
    probe.render();
    return probe.renderer.budget().bytes();
}

} // namespace

// A filtered layer and rasters compete for one cap, set so that the newcomer fits only when some old entries go:
// the entry used least recently goes first, whichever cache holds it. New rasters push out an older layer; a new
// layer pushes out only entries left unused for a while, and is painted without being kept when the rest of the
// budget was used lately.
TEST(CacheBudget, EvictsLeastRecentlyUsedAcrossBothCaches) {
    struct Case {
        const char* name;
        bool layerIsOld;  // else the rasters are the old entries and the layer the newcomer
        int idleRenders;  // renders between the old entries' last use and the newcomer
        bool layerKept;   // whether a filtered layer is kept at the end
        bool rastersKept; // whether all ten squares' rasters are kept at the end
    };
    const Case cases[] = {
        {"new rasters push out an older layer", true, 1, false, true},
        {"a new layer pushes out rasters long unused", false, int(FilterCache::kRecentRenders) + 2, true, false},
        {"a new layer does not push out rasters used lately", false, 2, false, true},
    };
    const auto rasters = [] { return screenOf(10, 0x2040C0, 50, 100); };
    const size_t layerBytes = bytesOf(glowing), rasterBytes = bytesOf(rasters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScene scene(420, 320); // hiding the old entries is not a change of screen (less than 60 % redrawn)
        auto ticker = rectShape(0, 0, 4, 4, 0x000000); // redrawn in the idle renders
        ticker->setX(410);
        ticker->setY(150);
        scene.stage().addChild(ticker);
        std::shared_ptr<DisplayObject> old = c.layerIsOld ? glowing() : rasters();
        std::shared_ptr<DisplayObject> newcomer = c.layerIsOld ? rasters() : glowing();
        scene.stage().addChild(old);
        scene.render();
        old->setVisible(false); // off the picture, alive: its entries stay until the budget takes them
        for (int i = 0; i < c.idleRenders; ++i) {
            ticker->setX(i % 2 ? 410 : 400);
            scene.render();
        }
        const size_t newBytes = c.layerIsOld ? rasterBytes : layerBytes;
        scene.renderer.budget().setCapacity(scene.renderer.budget().bytes() + newBytes - 1000);
        scene.stage().addChild(newcomer);
        scene.render();
        EXPECT_EQ(scene.renderer.filterCache().entries(), c.layerKept ? 1u : 0u);
        const size_t squares = scene.renderer.cache().entries() - 1 - (c.layerIsOld ? 0 : 1); // the ticker, the glow's
        EXPECT_EQ(squares == 10, c.rastersKept) << squares;
        EXPECT_LE(scene.renderer.budget().bytes(), scene.renderer.budget().capacity());
        EXPECT_TRUE(colorNear(scene.pixel(45, 15), c.layerIsOld ? 0xFFFFFF : 0xC03020));
        EXPECT_TRUE(colorNear(scene.pixel(20, 120), c.layerIsOld ? 0x2040C0 : 0xFFFFFF));
    }
}

// A render that replaces the screen (it redraws the whole image and at least half of the units before it went
// away) drops what that render did not use, also of objects still alive; a render that changes part of the screen
// keeps the rest.
TEST(CacheBudget, AChangeOfScreenDropsWhatTheScreenBeforeUsed) {
    struct Case {
        const char* name;
        int replaced; // of the ten squares of the first screen
        size_t entriesAfter;
    };
    const Case cases[] = {
        {"a new screen", 10, 10},
        {"most of the screen", 8, 10}, // the two squares left, the new ones (the glow is painted from its layer)
        {"a few squares", 3, 14},      // the squares taken off stay while they are alive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScene scene(420, 160);
        auto first = screenOf(10, 0x2040C0, 0, 70);
        auto glow = glowing();
        first->addChild(glow);
        scene.stage().addChild(first);
        scene.render();
        ASSERT_EQ(scene.renderer.filterCache().entries(), 1u);
        // The first screen stays alive (held here), as a game may keep a screen it left.
        std::vector<std::shared_ptr<DisplayObject>> left;
        for (int i = 0; i < c.replaced; ++i)
            left.push_back(first->children()[size_t(i)]);
        for (auto& child : left)
            first->removeChild(child.get());
        if (c.replaced == 10) first->removeChild(glow.get());
        auto second = screenOf(c.replaced, 0x20A040, 80, 70);
        scene.stage().addChild(second);
        scene.render();
        EXPECT_EQ(scene.renderer.cache().entries(), c.entriesAfter);
        EXPECT_EQ(scene.renderer.filterCache().entries(), c.replaced == 10 ? 0u : 1u);
        EXPECT_EQ(scene.renderer.budget().bytes(),
                  scene.renderer.cache().bytes() + scene.renderer.filterCache().bytes());
        EXPECT_TRUE(colorNear(scene.pixel(20, 100), 0x20A040));
    }
}

// Free memory goes back to the system once the caches have shrunk by kReturnBytes since the last time, not on
// every render that frees something.
TEST(CacheBudget, GivesMemoryBackOnceAfterTheCachesShrank) {
    CacheBudget budget;
    const size_t mb = 1u << 20;
    budget.charge(40 * mb);
    budget.settle();
    budget.refund(CacheBudget::kReturnBytes - mb);
    budget.settle();
    EXPECT_EQ(budget.returns(), 0u);
    budget.refund(mb);
    budget.settle();
    EXPECT_EQ(budget.returns(), 1u);
    budget.settle();
    budget.refund(mb);
    budget.settle();
    EXPECT_EQ(budget.returns(), 1u) << "counted from where it last gave memory back";
    budget.charge(CacheBudget::kReturnBytes);
    budget.settle();
    budget.refund(CacheBudget::kReturnBytes);
    budget.settle();
    EXPECT_EQ(budget.returns(), 2u);
}

// Large images have pages of their own; they start transparent and draw like cairo's own (an odd width checks the
// stride).
TEST(CacheBudget, LargeImagesStartTransparentAndDraw) {
    for (int width : {30, 301}) {
        cairo_surface_t* image = ImageMemory::create(width, 200);
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(RenderScene::pixelOf(image, width - 1, 199), 0u);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, width - 10, 190, 10, 10);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(RenderScene::pixelOf(image, width - 1, 199), 0xFFFF0000u);
        EXPECT_EQ(RenderScene::pixelOf(image, 0, 0), 0u);
        cairo_surface_destroy(image);
    }
}
