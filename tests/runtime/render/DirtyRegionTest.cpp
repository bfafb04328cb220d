/*
 * Feeds rectangles to a DirtyRegion, merges them and checks the list that remains. The region gets
 * its limit on construction, then add() calls, then one merge(), and rects() is read only after
 * that. The cases bound how many rectangles may remain, while the shared test body checks coverage
 * and overlap for each of them.
 */
#include "runtime/render/DirtyRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

struct MergeCase {
    std::string name;
    std::vector<Rectangle> added;
    // A range, because some cases fix the exact count and others leave the grouping to the merge.
    size_t fewest, most; // how many rectangles may remain
    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
};

class DirtyRegionMerge : public ::testing::TestWithParam<MergeCase> {};

// Whatever the merge does, the result must cover every added pixel and have no overlaps (no pixel drawn twice).
TEST_P(DirtyRegionMerge, CoversEverythingWithFewDisjointRectangles) {
    const MergeCase& c = GetParam();
    DirtyRegion region({0, 0, 1000, 600});
    for (const Rectangle& r : c.added)
        region.add(r);
    region.merge();
    EXPECT_GE(region.rects().size(), c.fewest);
    EXPECT_LE(region.rects().size(), c.most);
    for (const Rectangle& r : c.added) {
        // Rounding out and clipping first gives whole coordinates, so stepping by 1 visits each
        // pixel's top left corner once.
        Rectangle want = DirtyRegion::roundOut(r).intersection({0, 0, 1000, 600});
        for (double y = want.y; y < want.bottom(); y += 1)
            for (double x = want.x; x < want.right(); x += 1) {
                bool in = false;
                for (const Rectangle& d : region.rects())
                    in = in || d.contains(x, y);
                ASSERT_TRUE(in) << x << "," << y;
            }
    }
    for (size_t i = 0; i < region.rects().size(); ++i)
        for (size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_FALSE(region.rects()[i].intersects(region.rects()[j]));
}

// Two columns of falling things, each drawn at its old and new place: many rectangles, overlapping in columns.
std::vector<Rectangle> columns(int count) {
    // With 40, each column holds 20 rectangles 25 apart and 40 high, so neighbours overlap by 15
    // and each column can collapse into one.
    std::vector<Rectangle> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i % 2 == 0 ? 40.0 : 840.0, double(i / 2) * 25, 100, 40});
    return out;
}

std::vector<Rectangle> grid(int count) {
    std::vector<Rectangle> out;
    // Ten to a row with wide gaps, so none touch and any reduction has to come from the limit on
    // their number.
    for (int i = 0; i < count; ++i)
        out.push_back({double(i % 10) * 90, double(i / 10) * 100, 10, 10});
    return out;
}

// Neighbours: the second rectangle starts at 30.5 and rounds out to 30, where the first one ends.
// ClippedToTheLimit: the first shrinks to 0..10 on both axes and the second, at x 2000, lies
// wholly outside, so one remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirtyRegionMerge,
    ::testing::Values(MergeCase{"FarApartStaySeparate", {{10, 10, 20, 20}, {500, 400, 20, 20}}, 2, 2},
                      MergeCase{"OverlappingMerge", {{10, 10, 20, 20}, {20, 20, 20, 20}}, 1, 1},
                      MergeCase{"NeighboursMerge", {{10, 10, 20, 20}, {30.5, 10, 20, 20}}, 1, 1},
                      MergeCase{"FractionsRoundOut", {{10.2, 10.7, 0.3, 0.2}}, 1, 1},
                      MergeCase{"ManyBecomeFew", grid(20), 2, DirtyRegion::kMaxMerged},
                      MergeCase{"TooManyBecomeTheirUnion", grid(40), 1, 1},
                      MergeCase{"TooManyThatOverlapMergeFirst", columns(40), 2, 2},
                      MergeCase{"MostOfTheStageBecomesAllOfIt", {{0, 0, 900, 500}, {950, 550, 10, 10}}, 1, 1},
                      MergeCase{"ClippedToTheLimit", {{-50, -50, 60, 60}, {2000, 10, 5, 5}}, 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST(DirtyRegion, MostOfTheStageRedrawsAllOfIt) {
    DirtyRegion region({0, 0, 100, 100});
    // Covers 70% of the area, which must already be enough to widen the result to the full limit.
    region.add({0, 0, 70, 100});
    region.merge();
    ASSERT_EQ(region.rects().size(), 1u);
    EXPECT_EQ(region.rects()[0], (Rectangle{0, 0, 100, 100}));
}

} // namespace
} // namespace rt
