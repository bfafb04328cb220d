#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"

#include "steps/GameStep3.h"
#include "steps/GameStep7.h"
#include "webgame/ShellBindings.h"
#include "webgame/commonLink/BoyBody.h"
#include "webgame/interfaces/IChildProgressBar.h"

#include "assets/ArtPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The cupboard-search and dough frames of the main clip as the steps see them: the goods, doors, desks, lists,
// labels, hint hands, bowls, bars and mixing clips that the search, drop and stir helpers look up by name, and the
// stirring rectangles of the steps lying where the art puts the bowl and the spoon. Structure only, no pixels.

struct Search {
    int frame;
    std::vector<int> goods;              // every "g_" on the frame
    std::vector<std::vector<int>> pages; // the list's pages, entries "s_" (each also a desk item "d_")
};

const std::vector<Search> kFetches = {
    {3, {1, 2, 3, 4, 5, 6, 13}, {{1, 2, 3}, {4, 5}}},
    {6, {31, 32, 33, 34, 35, 36, 37}, {{31, 32, 33}, {34, 35, 36}}},
    {10, {41, 42, 43}, {{41, 42}}},
};
const std::vector<int> kKindGoods = {51, 52, 53, 54, 55, 56, 57, 58, 59};
const std::vector<std::vector<int>> kKindPages = {{51, 52, 53}, {54, 55, 56}, {57, 58, 59}};

struct Drop {
    const char* label;
    const char* good;
};
struct Dough {
    int frame;
    std::vector<Drop> drops;
    bool indexBox; // the drops show the recipe card (else the two hint hands)
    std::vector<const char*> stirs;
};

const std::vector<Dough> kDough = {
    {4, {{"step1", "aa"}, {"step2", "b"}, {"step3", "c"}, {"step4", "d"}, {"step5", "e"}}, true, {"step6", "step7"}},
    {7, {{"step2", "b"}, {"step3", "c"}, {"step4", "d"}}, false, {}},
    {8, {{"step1", "a"}, {"step2", "b"}, {"step3", "c"}, {"step4", "d"}}, true, {"step5"}},
};

std::string number(const char* prefix, int n) { return prefix + std::to_string(n); }

class CookingSearchArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        game::bindShellClasses(m_library->classes());
        m_runtime.setSymbols(m_library.get());
        m_runtime.update([&] {
            m_main = std::dynamic_pointer_cast<rt::MovieClip>(m_library->create("MainClip"));
            if (m_main) m_runtime.stage().addChild(m_main);
        });
        ASSERT_TRUE(m_main);
    }

    rt::MovieClip& mainAt(int frame) {
        goTo(*m_main, rt::Value(frame));
        return *m_main;
    }

    void goTo(rt::MovieClip& clip, const rt::Value& frame) {
        m_runtime.update([&] { clip.gotoAndStop(frame); });
    }

    rt::MovieClip* clipIn(const rt::DisplayObjectContainer& in, const std::string& name) {
        return in.getChildByNameAs<rt::MovieClip>(name);
    }

    // What a finger must be able to hit: big enough, and away from the stage's edges.
    void expectTappable(const rt::DisplayObject& target, const std::string& what) {
        rt::Rectangle box = target.getBounds(&m_runtime.stage());
        EXPECT_GE(box.width, 64) << what;
        EXPECT_GE(box.height, 64) << what;
        EXPECT_GE(box.x, 24) << what;
        EXPECT_GE(box.y, 24) << what;
        EXPECT_LE(box.x + box.width, 1024 - 24) << what;
        EXPECT_LE(box.y + box.height, 680 - 24) << what;
    }

    // Every entry of every page has its inner tick "mc" and a desk item in the desk container.
    void expectListAndDesk(rt::MovieClip& list, const rt::DisplayObjectContainer& desk,
                           const std::vector<std::vector<int>>& pages, const std::string& where) {
        ASSERT_EQ(list.totalFrames(), static_cast<int>(pages.size())) << where;
        for (size_t page = 0; page < pages.size(); ++page) {
            goTo(list, rt::Value(static_cast<int>(page) + 1));
            int entries = 0;
            for (const auto& child : list.children())
                if (child->name().rfind("s_", 0) == 0) ++entries;
            EXPECT_EQ(entries, static_cast<int>(pages[page].size())) << where << " page " << page + 1;
            for (int n : pages[page]) {
                auto* entry = clipIn(list, number("s_", n));
                ASSERT_NE(entry, nullptr) << where << " s_" << n;
                EXPECT_NE(entry->getChildByName("mc"), nullptr) << where << " s_" << n;
                auto* item = clipIn(desk, number("d_", n));
                ASSERT_NE(item, nullptr) << where << " d_" << n;
                // A desk item that plays its appearance needs more than five frames.
                EXPECT_GT(item->totalFrames(), 5) << where << " d_" << n;
            }
        }
    }

    void expectDoorsAndCook(rt::MovieClip& main, const std::string& where) {
        for (int d = 1; d <= 3; ++d) {
            auto* door = clipIn(main, number("door_", d));
            ASSERT_NE(door, nullptr) << where << " door_" << d;
            // Opens over its first half; the code holds it open on the middle frame.
            EXPECT_GE(door->totalFrames(), 11) << where;
            expectTappable(*door, where + " door_" + std::to_string(d));
        }
        EXPECT_NE(dynamic_cast<game::BoyBody*>(main.getChildByName("personMC")), nullptr) << where;
    }

    void expectGoods(rt::MovieClip& main, const std::vector<int>& goods, const std::string& where) {
        int count = 0;
        for (const auto& child : main.children())
            if (child->name().rfind("g_", 0) == 0) ++count;
        EXPECT_EQ(count, static_cast<int>(goods.size())) << where;
        for (int n : goods) {
            auto* good = clipIn(main, number("g_", n));
            ASSERT_NE(good, nullptr) << where << " g_" << n;
            expectTappable(*good, where + " g_" + std::to_string(n));
        }
    }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
    std::shared_ptr<rt::MovieClip> m_main;
};

TEST_F(CookingSearchArt, FetchFramesHoldGoodsDoorsListAndDesk) {
    for (const Search& s : kFetches) {
        std::string where = "main frame " + std::to_string(s.frame);
        rt::MovieClip& main = mainAt(s.frame);
        expectGoods(main, s.goods, where);
        expectDoorsAndCook(main, where);
        auto* desk = main.getChildByNameAs<rt::DisplayObjectContainer>("deskContainer");
        auto* list = clipIn(main, "showContainer");
        ASSERT_NE(desk, nullptr) << where;
        ASSERT_NE(list, nullptr) << where;
        expectListAndDesk(*list, *desk, s.pages, where);
    }
}

TEST_F(CookingSearchArt, KindSearchHasOneDeskAndListPerKind) {
    rt::MovieClip& main = mainAt(14);
    expectGoods(main, kKindGoods, "main frame 14");
    expectDoorsAndCook(main, "main frame 14");
    auto* step = clipIn(main, "stepMC");
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->totalFrames(), 3);
    for (int kind = 1; kind <= 3; ++kind) {
        goTo(*step, rt::Value(kind));
        auto* list = clipIn(*step, "showContainer");
        ASSERT_NE(list, nullptr) << "kind " << kind;
        expectListAndDesk(*list, *step, {kKindPages[kind - 1]}, "kind " + std::to_string(kind));
    }
}

TEST_F(CookingSearchArt, DoughDropsFindTheirGoodsShadowsBowlAndHints) {
    for (const Dough& d : kDough) {
        auto* step = clipIn(mainAt(d.frame), "stepMC");
        ASSERT_NE(step, nullptr) << d.frame;
        for (const Drop& drop : d.drops) {
            std::string where = "frame " + std::to_string(d.frame) + " " + drop.label;
            ASSERT_GT(arttest::labelFrame(*step, drop.label), 0) << where;
            goTo(*step, rt::Value(drop.label));
            auto* good = clipIn(*step, drop.good);
            ASSERT_NE(good, nullptr) << where;
            expectTappable(*good, where + " good");
            EXPECT_NE(step->getChildByName(std::string(drop.good) + "_shadow"), nullptr) << where;
            auto* bowl = step->getChildByName("bowl");
            ASSERT_NE(bowl, nullptr) << where;
            EXPECT_EQ(bowl->parent(), step) << where;
            // The drop test measures from the bowl's origin: its drawing must start there, not around it.
            rt::Rectangle own = bowl->getBounds(bowl);
            EXPECT_NEAR(own.x, 0, 1) << where;
            EXPECT_NEAR(own.y, 0, 1) << where;
            if (d.indexBox) {
                auto* box = clipIn(*step, "IndexBox");
                ASSERT_NE(box, nullptr) << where;
                auto* inner = clipIn(*box, "indexMC");
                ASSERT_NE(inner, nullptr) << where;
                EXPECT_EQ(inner->totalFrames(), static_cast<int>(d.drops.size())) << where;
                EXPECT_NE(step->getChildByName("hands"), nullptr) << where;
            } else {
                EXPECT_NE(step->getChildByName("handsIndex1"), nullptr) << where;
                EXPECT_NE(step->getChildByName("handsIndex2"), nullptr) << where;
            }
        }
    }
}

TEST_F(CookingSearchArt, StirsHaveSpoonBarAndMixInsideTheStepsRectangles) {
    struct Stir {
        int frame;
        const char* label;
        rt::Rectangle stir, free;
    };
    const std::vector<Stir> stirs = {
        {4, "step6", game::GameStep3::FIRST_STIR, game::GameStep3::FIRST_FREE},
        {4, "step7", game::GameStep3::SECOND_STIR, game::GameStep3::SECOND_FREE},
        {8, "step5", game::GameStep7::STIR, game::GameStep7::FREE},
    };
    for (const Stir& s : stirs) {
        std::string where = "frame " + std::to_string(s.frame) + " " + s.label;
        auto* step = clipIn(mainAt(s.frame), "stepMC");
        ASSERT_NE(step, nullptr) << where;
        goTo(*step, rt::Value(s.label));
        auto* hand = clipIn(*step, "hands");
        ASSERT_NE(hand, nullptr) << where;
        // The spoon waits where the pointer first catches it: in the free area, not in the bowl.
        EXPECT_TRUE(s.free.contains(hand->x(), hand->y())) << where;
        EXPECT_FALSE(s.stir.contains(hand->x(), hand->y())) << where;
        EXPECT_GT(hand->totalFrames(), 1) << where << ": the spoon needs a stirring animation";
        EXPECT_NE(dynamic_cast<game::IChildProgressBar*>(step->getChildByName("pb")), nullptr) << where;
        auto* mix = clipIn(*step, "bindMC");
        ASSERT_NE(mix, nullptr) << where;
        EXPECT_GE(mix->totalFrames(), game::GameStep3::STIR_TOTAL) << where;
        // The stirring rectangle's corners lie on the bowl's drawing, so the spoon stays in the bowl.
        auto* bowl = clipIn(*step, "bowl");
        ASSERT_NE(bowl, nullptr) << where;
        auto* bowlArt = bowl->getChildByName("art");
        ASSERT_NE(bowlArt, nullptr) << where;
        for (auto [x, y] :
             {std::pair{s.stir.x, s.stir.y}, std::pair{s.stir.x + s.stir.width, s.stir.y + s.stir.height}}) {
            rt::Point stage = step->localToGlobal({x, y});
            EXPECT_TRUE(bowlArt->hitTestPoint(stage.x, stage.y, rt::HitMode::Shape))
                << where << " corner " << x << "," << y;
        }
    }
}

TEST_F(CookingSearchArt, DoughClipsEndAfterTheirLastAction) {
    // The second scene plays from its first frame; its drops come after the intro, its end after the last drop.
    auto* second = clipIn(mainAt(7), "stepMC");
    ASSERT_NE(second, nullptr);
    for (const char* label : {"mix1", "mix2", "mix3", "mix4"})
        EXPECT_GT(arttest::labelFrame(*second, label), 0) << label;
    EXPECT_GT(arttest::labelFrame(*second, "step2"), 1);
    EXPECT_GT(second->totalFrames(), arttest::labelFrame(*second, "step4"));
    auto* first = clipIn(mainAt(4), "stepMC");
    ASSERT_NE(first, nullptr);
    for (const char* label : {"mix1", "mix2", "mix3", "mix4", "mix5", "mix6"})
        EXPECT_GT(arttest::labelFrame(*first, label), 0) << label;
    EXPECT_EQ(arttest::labelFrame(*first, "step1"), 1);
    auto* third = clipIn(mainAt(8), "stepMC");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(arttest::labelFrame(*third, "step1"), 1);
    EXPECT_GT(third->totalFrames(), arttest::labelFrame(*third, "step5"));
}

} // namespace
