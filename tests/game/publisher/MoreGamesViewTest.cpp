#include "MoreGamesFixture.h"

#include "publisher/View.h"

#include "runtime/display/Stage.h"

using game::View;
using moregamestest::MoreGamesTest;
using moregamestest::serviceList;

namespace {

class MoreGamesViewTest : public MoreGamesTest {
protected:
    // A screen of `count` games shown on the stage.
    void open(int count) {
        makeApp();
        merge(serviceList(count));
        m_run->update([&] { m_app->show(m_run->stage()); });
    }
    View& view() { return m_app->view(); }

    // The skin's scale on the 1024 × 680 stage.
    double sx() const { return 1024.0 / View::SKIN_WIDTH; }
    double sy() const { return 680.0 / View::SKIN_HEIGHT; }
    // The stage point of a skin point.
    rt::Point onStage(double x, double y) const { return {x * sx(), y * sy()}; }

    // The row showing the game at that display index, or null.
    const View::Row* rowOf(int index) {
        for (const auto& row : view().rows())
            if (row->inx == index && row->mc->visible()) return row.get();
        return nullptr;
    }
    // The top of a row in skin units.
    double skinTop(const View::Row& row) { return row.mc->parent()->parent()->y() + view().cont().y() + row.mc->y(); }

    // Drags the list up (towards its end) or down in strokes of 25 frames, then lets the fling die out.
    void push(int direction, int strokes = 12) {
        for (int i = 0; i < strokes; ++i) {
            std::vector<rt::Point> path;
            for (int step = 0; step <= 25; ++step)
                path.push_back(onStage(500, direction > 0 ? 900 - 30 * step : 150 + 30 * step));
            m_run->drag(path);
        }
        m_run->advanceFrames(200);
    }
    void tap(double skinX, double skinY) {
        rt::Point at = onStage(skinX, skinY);
        m_run->press(at.x, at.y);
        m_run->advanceFrames(1);
        m_run->release(at.x, at.y);
        m_run->advanceFrames(1);
    }
};

} // namespace

// The list rests at the top with its first row at 116 and at the bottom with its last row at 831; short lists
// cannot move; rows past the end of the list are hidden.
TEST_F(MoreGamesViewTest, ListStopsAtItsLimits) {
    struct Case {
        int games;
        double lastTopAtBottom; // skin y of the last game's row after pushing to the end
    };
    for (Case c : {Case{30, 831}, Case{11, 831}, Case{8, 831}, Case{6, 116 + 5 * 128}}) {
        SCOPED_TRACE(c.games);
        open(c.games);
        push(+1);
        const View::Row* last = rowOf(c.games - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(skinTop(*last), c.lastTopAtBottom);
        for (const auto& row : view().rows()) {
            if (row->inx >= c.games) {
                EXPECT_FALSE(row->mc->visible()) << row->inx;
            }
        }
        push(-1);
        ASSERT_NE(rowOf(0), nullptr);
        EXPECT_EQ(skinTop(*rowOf(0)), 116);
        startRun();
    }
}

// Arrows: hidden for 8 games; for longer lists the down arrow shows at the top, and holding it scrolls to the end,
// where only the up arrow shows.
TEST_F(MoreGamesViewTest, ArrowsShowWhereTheListCanGoAndScrollWhileHeld) {
    open(8);
    m_run->advanceFrames(2);
    EXPECT_FALSE(view().btnUp().visible());
    EXPECT_FALSE(view().btnDown().visible());
    startRun();

    open(20);
    m_run->advanceFrames(2);
    EXPECT_FALSE(view().btnUp().visible());
    EXPECT_TRUE(view().btnDown().visible());
    rt::Point down = onStage(1196, 860);
    m_run->press(down.x, down.y);
    m_run->advanceFrames(1);
    const double before = view().cont().y();
    m_run->advanceFrames(1);
    EXPECT_EQ(before - view().cont().y(), 32); // 36 × 0.9, cut
    m_run->advanceFrames(120);
    m_run->release(down.x, down.y);
    m_run->advanceFrames(60);
    EXPECT_EQ(skinTop(*rowOf(19)), 831);
    EXPECT_TRUE(view().btnUp().visible());
    EXPECT_FALSE(view().btnDown().visible());
}

// A tap on a row hands its game to the click function and leaves the screen open; a drag that ends on the row, or
// a release on another row, opens nothing.
TEST_F(MoreGamesViewTest, TapOnARowGivesTheClick) {
    open(12);
    m_run->advanceFrames(1);
    tap(500, 116 + 128 + 60); // the second row
    EXPECT_EQ(m_clicks, (std::vector<std::string>{"7_2 https://store.example/app2"}));
    EXPECT_TRUE(view().visible());

    m_clicks.clear();
    rt::Point from = onStage(500, 116 + 2 * 128 + 30), to = onStage(500, 116 + 2 * 128 + 80);
    m_run->drag({from, to, from});
    m_run->advanceFrames(30);
    rt::Point a = onStage(500, 116 + 3 * 128 + 60), b = onStage(500, 116 + 5 * 128 + 60);
    m_run->press(a.x, a.y);
    m_run->advanceFrames(1);
    m_run->move(b.x, a.y + 1);
    m_run->release(b.x, b.y);
    m_run->advanceFrames(1);
    EXPECT_TRUE(m_clicks.empty());
}

// The close button sends MOREAPPS_DISMISSED once and hides the screen; hide while hidden sends nothing.
TEST_F(MoreGamesViewTest, CloseSendsDismissedOnce) {
    int dismissed = 0;
    open(3);
    game::QuilLora::DISPACHER().addEventListener(game::QuilLora::MOREAPPS_DISMISSED, [&](rt::Event&) { ++dismissed; });
    tap(1196, 52);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(view().visible());
    m_run->update([&] { EXPECT_FALSE(m_app->hide()); });
    EXPECT_EQ(dismissed, 1);
}
