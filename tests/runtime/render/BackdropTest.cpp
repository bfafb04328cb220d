// The backdrop: a render that copies the standing bottom of the stage from its picture and draws only what lies
// over the cut must give the very pixels of a render that draws every layer, frame after frame, at 1x and 2x,
// while the bottom changes under it (a shape redrawn, removed, raised, an ancestor faded or filtered, the
// background colour) and objects come and go over it.
#include "RenderFixture.h"

#include "runtime/display/Filter.h"

#include <string>
#include <vector>

namespace rt::test {
namespace {

// A kitchen in miniature: a room, furniture, a flame that sways in place under a counter, a faded group, a masked and a
// shadowed shape, all in a scenery sprite; over it, fires falling down both sides (most of the stage redrawn each
// frame).
struct Kitchen {
    explicit Kitchen(Stage& stage) {
        stage.addChild(scenery);
        scenery->addChild(rectShape(0, 0, 320, 200, 0xE8D8B0));
        for (int i = 0; i < 8; ++i) {
            furniture.push_back(rectShape(20 + 36 * i, 60 + 9 * (i % 3), 40, 70, 0x806040 + 0x0A0A00 * uint32_t(i)));
            scenery->addChild(furniture.back());
        }
        scenery->addChild(flame);
        // A counter seen through, over the flame and across the stage: worth keeping in the picture.
        auto counter = rectShape(0, 110, 320, 90, 0x604020);
        counter->setAlpha(0.5);
        scenery->addChild(counter);
        faded->addChild(rectShape(0, 0, 50, 30, 0xFF8000));
        faded->addChild(rectShape(25, 15, 50, 30, 0x8000FF));
        faded->setAlpha(0.6);
        faded->setX(120);
        faded->setY(20);
        scenery->addChild(faded);
        masked->addChild(rectShape(0, 0, 60, 40, 0xE03070));
        masked->setX(230);
        masked->setY(140);
        mask->graphics().beginFill(0);
        mask->graphics().drawCircle(260, 160, 18);
        mask->graphics().endFill();
        scenery->addChild(masked);
        scenery->addChild(mask);
        masked->setMask(mask);
        shadowed->setFilters({DropShadowFilter{}});
        scenery->addChild(shadowed);
        stage.addChild(fires);
    }

    // One frame of the game: the flame sways or changes colour in place, fires fall by a fraction of a pixel and
    // more, new ones come on either side and fallen ones leave.
    void advance(int frame) {
        if (frame % 2 == 0) {
            flame->setScaleY(1 + 0.1 * (frame % 4));
        } else {
            flame->graphics().clear();
            flame->graphics().lineStyle(2, 0x301810);
            flame->graphics().beginFill(frame % 4 == 1 ? 0xFFC93C : 0xFF8A3D);
            flame->graphics().drawCircle(0, 0, 14);
            flame->graphics().endFill();
        }
        for (const auto& fire : fires->children())
            fire->setY(fire->y() + 17.25);
        while (fires->numChildren() > 0 && fires->getChildAt(0)->y() > 230)
            fires->removeChildAt(0);
        if (frame % 2 == 0) fires->addChild(discShape(frame % 4 == 0 ? 40.5 : 280.25, -20, 22, 0xE8452C, 0x301810));
    }

    std::shared_ptr<Sprite> scenery = make<Sprite>();
    std::vector<std::shared_ptr<Shape>> furniture;
    std::shared_ptr<Shape> flame = discShape(160, 150, 14, 0xFF8A3D, 0x301810);
    std::shared_ptr<Sprite> faded = make<Sprite>();
    std::shared_ptr<Sprite> masked = make<Sprite>();
    std::shared_ptr<Shape> mask = make<Shape>();
    std::shared_ptr<Shape> shadowed = discShape(60, 170, 12, 0x40C040, 0x301810);
    std::shared_ptr<Sprite> fires = make<Sprite>();
};

// What happens to the bottom of the stage in a frame, if anything (the background colour is the renderers').
void changeBottom(Kitchen& k, const std::vector<CairoRenderer*>& renderers, int frame) {
    switch (frame) {
    case 11:
        k.scenery->removeChild(k.furniture[5].get());
        break;
    case 12: // drawn differently under everything else
        k.furniture[2]->setAlpha(0.5);
        break;
    case 14: // raised over its neighbours
        k.scenery->setChildIndex(k.furniture[1].get(), 9);
        break;
    case 17: // the cut's ancestor becomes a group, then a filtered subtree, then neither
        k.scenery->setAlpha(0.8);
        break;
    case 20:
        k.scenery->setAlpha(1);
        k.scenery->setFilters({GlowFilter{}});
        break;
    case 23:
        k.scenery->setFilters({});
        break;
    case 26:
        for (CairoRenderer* renderer : renderers)
            renderer->setBackgroundColor(0x203040);
        break;
    case 31:
        k.mask->setX(-20);
        break;
    default:
        break;
    }
}

int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += RenderScene::pixelOf(a, x, y) != RenderScene::pixelOf(b, x, y);
    return differing;
}

class BackdropPixels : public ::testing::TestWithParam<double> {};

TEST_P(BackdropPixels, SameAsDrawingEveryLayerFrameByFrame) {
    RenderScene scene(320, 200);
    Kitchen kitchen(scene.stage());
    CairoRenderer everyLayer;
    everyLayer.setBackdropEnabled(false);
    const std::vector<CairoRenderer*> renderers{&scene.renderer, &everyLayer};
    for (CairoRenderer* r : renderers)
        r->setScale(GetParam());
    int overBackdrop = 0;
    for (int frame = 0; frame < 36; ++frame) {
        kitchen.advance(frame);
        changeBottom(kitchen, renderers, frame);
        scene.render();
        everyLayer.render(scene.stage());
        overBackdrop += scene.renderer.backdrop().active();
        EXPECT_EQ(differingPixels(scene.renderer.surface(), everyLayer.surface()), 0) << "frame " << frame;
    }
    // Once the fires covered enough of the stage, the picture was made, and again after each change that dropped
    // it (a faded or filtered ancestor of the cut, the background colour).
    EXPECT_GE(overBackdrop, 16);
    EXPECT_FALSE(everyLayer.backdrop().active());
}

INSTANTIATE_TEST_SUITE_P(Scales, BackdropPixels, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1 ? "At1x" : "At2x"; });

// Small redraws do not make a picture: it costs a whole image.
TEST(Backdrop, NoPictureForSmallRedraws) {
    RenderScene scene(320, 200);
    Kitchen kitchen(scene.stage());
    scene.render();
    for (int frame = 0; frame < 6; ++frame) {
        kitchen.flame->setScaleY(1 + 0.1 * (frame % 4));
        scene.render();
        EXPECT_FALSE(scene.renderer.backdrop().active()) << frame;
    }
    EXPECT_EQ(scene.renderer.backdrop().bytes(), 0u);
}

} // namespace
} // namespace rt::test
