/*
 * Sets and reads properties of a small display tree through dotted paths and checks the result of
 * each call together with the state it leaves. All but the last segment walk to a child or an
 * object property, and the last one names what is set or read. A path that leads nowhere gives
 * false from set and nullopt from get.
 */
#include "privacy/ElementPath.h"

#include "PopupFixtures.h"

#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

using game::ElementPath;
using game::test::ClipEf;

namespace {

// Builds element > box > inner; the clip returned by mc() comes with the ClipEf itself.
struct ElementPathTest : ::testing::Test {
    rt::HeadlessRuntime runtime;
    std::shared_ptr<ClipEf> element = rt::make<ClipEf>();
    std::shared_ptr<rt::Sprite> box = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> inner = rt::make<rt::Sprite>();

    ElementPathTest() {
        box->setName("box");
        inner->setName("inner");
        box->addChild(inner);
        element->addChild(box);
    }
};

} // namespace

TEST_F(ElementPathTest, SegmentsReachNamedChildrenAndTheLastIsSet) {
    struct Case {
        const char* path;
        rt::Value value;
        bool set;
    } cases[] = {
        {"x", rt::Value("12"), true},
        {"box.inner.alpha", rt::Value("0.5"), true},
        {"mc.rotation", rt::Value("30"), true},
        {"box.missing.x", rt::Value("1"), false},
        {"nothing", rt::Value("1"), false},
        // "x" holds a number, not an object, and names no child.
        {"x.y", rt::Value("1"), false},
        {"", rt::Value("1"), false},
        {"box.", rt::Value("1"), false},
    };
    // All cases act on the same element, and the values are checked after the loop, so a failing
    // path must also leave the earlier settings alone.
    for (const auto& c : cases)
        EXPECT_EQ(ElementPath::set(*element, c.path, c.value), c.set) << c.path;
    EXPECT_EQ(element->x(), 12);
    EXPECT_EQ(inner->alpha(), 0.5);
    EXPECT_EQ(element->mc().rotation(), 30);
    // The text "0.5" reads back as a number: set converts to the property's type, and get returns
    // that type.
    EXPECT_EQ(ElementPath::get(*element, "box.inner.alpha"), rt::Value(0.5));
    EXPECT_EQ(ElementPath::get(*element, "box.missing.alpha"), std::nullopt);
    EXPECT_EQ(ElementPath::get(*element, "onStart"), std::nullopt); // write only
}

TEST_F(ElementPathTest, TextBecomesThePropertysTypeByTheEngineRules) {
    // Any non-empty text is true, "false" included; only the empty text hides.
    EXPECT_TRUE(ElementPath::set(*element, "visible", rt::Value("false")));
    EXPECT_TRUE(element->visible());
    EXPECT_TRUE(ElementPath::set(*element, "visible", rt::Value("")));
    EXPECT_FALSE(element->visible());
    // Hexadecimal text is accepted for a number: 0x10 is 16.
    EXPECT_TRUE(ElementPath::set(*element, "y", rt::Value("0x10")));
    EXPECT_EQ(element->y(), 16);
    // The text "0" is not empty and so is true, unlike the number 0.
    EXPECT_TRUE(ElementPath::set(*element, "clicked", rt::Value("0")));
    EXPECT_TRUE(element->clicked());
}

TEST_F(ElementPathTest, FrameSegmentsSendTheClipToAFrame) {
    // The rows run in order and share the clip, so a failed row repeats the frame and playing
    // state of the row before it. frameS stops at the frame and frameP plays on from it; "end" is
    // a label on frame 4.
    struct Case {
        const char* path;
        const char* frame;
        bool set;
        int currentFrame;
        bool playing;
    } cases[] = {
        {"mc.frameS", "3", true, 3, false},
        {"mc.frameP", "end", true, 4, true},
        {"mc.frameS", "2", true, 2, false},
        {"mc.frameS", "nolabel", false, 2, false},
        // A sprite has no frames; the element itself is a clip without a timeline of frames to name.
        {"box.frameS", "1", false, 2, false},
        {"missing.frameS", "1", false, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElementPath::set(*element, c.path, rt::Value(c.frame)), c.set) << c.path << " " << c.frame;
        EXPECT_EQ(element->mc().currentFrame(), c.currentFrame) << c.path << " " << c.frame;
        EXPECT_EQ(element->mc().isPlaying(), c.playing) << c.path << " " << c.frame;
    }
}

TEST_F(ElementPathTest, OverlongPathsReachNothing) {
    std::string path;
    // Ends with the first length above the limit, so the path is already too long before "x" is
    // added.
    while (path.size() <= ElementPath::kMaxPathLength)
        path += "box.";
    EXPECT_FALSE(ElementPath::set(*element, path + "x", rt::Value("1")));
    EXPECT_EQ(ElementPath::get(*element, path + "x"), std::nullopt);
}
