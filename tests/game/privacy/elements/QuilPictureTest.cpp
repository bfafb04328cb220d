/*
 * Checks the privacy screens' pictures, vector clips and the element factory through their text
 * properties, as a layout would set them. QuilPicBase supplies the art by name. QuilPicture and
 * QuilVector fetch it when "defPic" is set, and must combine it with sizes that may have been set
 * earlier. QuilButton appears as a user of both: it shares a bitmap from the library and passes
 * its tint on to its background.
 */
#include "privacy/elements/QuilPicture.h"

#include "ElementFixtures.h"
#include "privacy/elements/QuilButton.h"
#include "privacy/elements/QuilPicBase.h"
#include "privacy/elements/QuilVector.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

using namespace game;

namespace {

struct QuilPictureTest : test::ElementTest {};

TEST_F(QuilPictureTest, TheLibraryHoldsItsBitmapsOnceAndMakesNewVectorClips) {
    for (const char* name : QuilPicBase::BITMAPS) {
        SCOPED_TRACE(name);
        EXPECT_NE(QuilPicBase::INS().getPic(name), nullptr);
    }
    EXPECT_EQ(QuilPicBase::INS().getPic("BmpNothing"), nullptr);
    auto one = rt::make<QuilButton>();
    auto two = rt::make<QuilButton>();
    // Compares pointers, so equal-looking copies would fail: both buttons must show the very same
    // bitmap data.
    EXPECT_EQ(one->background().bitmap().bitmapData(), two->background().bitmap().bitmapData());

    auto honey = QuilPicBase::INS().getVec("VecBgHoney");
    ASSERT_NE(honey, nullptr);
    EXPECT_NE(QuilPicBase::INS().getVec("VecBgHoney"), honey);
    EXPECT_NE(QuilPicBase::INS().getVec("VecBgBlue"), nullptr);
    // A bitmap's name gives null here, because the two kinds of art are looked up separately.
    EXPECT_EQ(QuilPicBase::INS().getVec("BmpBgDark"), nullptr);
}

TEST_F(QuilPictureTest, ASizeSetBeforeThePictureIsAppliedWhenItArrives) {
    auto picture = rt::make<QuilPicture>();
    picture->setProperty("width", rt::Value("123"));
    picture->setProperty("defPic", rt::Value("BmpBgHoney"));
    EXPECT_NEAR(picture->getProperty("width")->toNumber(), 123, 0.01);
    // A change of picture must apply the stored width again; otherwise the new bitmap would come
    // up at its own size.
    picture->setProperty("defPic", rt::Value("BmpFlagUp"));
    EXPECT_NEAR(picture->picWidth(), 123, 0.01);
    picture->setProperty("defPic", rt::Value("Unknown"));
    EXPECT_EQ(picture->bitmap().bitmapData(), nullptr);

    auto vector = rt::make<QuilVector>();
    vector->setProperty("height", rt::Value("50"));
    vector->setProperty("defPic", rt::Value("VecBgBlue"));
    EXPECT_NEAR(vector->picHeight(), 50, 0.01);
    vector->setProperty("defPic", rt::Value("Unknown"));
    EXPECT_EQ(vector->clip(), nullptr);
    EXPECT_EQ(vector->numChildren(), 0);
    EXPECT_EQ(vector->getProperty("height"), rt::Value(0)); // no clip, no size; the stored one waits
    // The height of 50 was never set again, so it must have survived the unknown name that removed
    // the clip.
    vector->setProperty("defPic", rt::Value("VecBgHoney"));
    EXPECT_NEAR(vector->picHeight(), 50, 0.01);
}

TEST_F(QuilPictureTest, ColourTextsTintPicturesVectorsAndButtonBackgrounds) {
    struct Case {
        const char* color;
        double r, g, b;
    };
    // 0x80 must give exactly 0.5, not 128/255 = 0.50196, since the compare below is exact.
    // 16711680 is 0xFF0000 in decimal, and a word that is no number reads as 0, which tints black.
    const Case cases[] = {{"#FF8000", 1, 0.5, 0}, {"0x0000FF", 0, 0, 1}, {"16711680", 1, 0, 0}, {"orange", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        auto picture = rt::make<QuilPicture>();
        auto vector = rt::make<QuilVector>();
        auto button = rt::make<QuilButton>();
        picture->setProperty("color", rt::Value(c.color));
        vector->setProperty("color", rt::Value(c.color));
        button->setProperty("color", rt::Value(c.color));
        for (const rt::DisplayObject* tinted :
             {static_cast<rt::DisplayObject*>(picture.get()), static_cast<rt::DisplayObject*>(vector.get()),
              static_cast<rt::DisplayObject*>(&button->background())}) {
            EXPECT_DOUBLE_EQ(tinted->colorTransform().redMultiplier, c.r);
            EXPECT_DOUBLE_EQ(tinted->colorTransform().greenMultiplier, c.g);
            EXPECT_DOUBLE_EQ(tinted->colorTransform().blueMultiplier, c.b);
        }
        // The tint belongs on the background alone; on the button itself it would colour the label
        // too.
        EXPECT_TRUE(button->colorTransform().isIdentity());
    }
}

TEST_F(QuilPictureTest, TheFactoryMakesEveryKind) {
    const std::pair<const char*, const char*> kinds[] = {
        {"pic", "QuilPicture"},        {"vec", "QuilVector"},         {"txt", "QuilText"},
        {"btn", "QuilButton"},         {"prtask", "QuilParentsTask"}, {"agebtns9", "QuilAge9Btn"},
        {"agebtns20", "QuilAge20Btn"}, {"scroll", "QuilScroll"},
    };
    for (const auto& [kind, type] : kinds) {
        auto element = factory->makeElement(kind);
        ASSERT_NE(element, nullptr) << kind;
        EXPECT_EQ(element->typeName(), type);
    }
}

} // namespace
