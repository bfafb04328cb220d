/*
 * Exercises the event bus that API::eventListener() returns: handlers subscribe under a type
 * string, and send() runs those of that type before it returns. Each fixture test has its own
 * HeadlessRuntime and so starts with an empty bus. The handlers append a line to calls, and
 * comparing the whole list checks order, count and absence of calls at once. Later tests change
 * the subscriptions, send again or throw from inside a handler, because the game's steps are
 * chained through such nested sends.
 */
#include "webgame/API.h"
#include "webgame/common/BusEvent.h"
#include "webgame/common/GameType.h"

#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

struct BusEventListenerTest : ::testing::Test {
    // The member has the same name as the namespace. A name before :: is looked up among
    // namespaces and types only, so rt::Listener below still means the namespace, while rt.log()
    // means this run.
    rt::HeadlessRuntime rt;
    std::vector<std::string> calls;

    // The handler holds a copy of the name but only a pointer to the fixture, so it must not be
    // called after the test. A test that removes one later keeps the returned Listener and hands
    // that one to remove().
    rt::Listener recorder(const std::string& name) {
        return BusEventListener::handler([this, name](BusEvent& e) { calls.push_back(name + ":" + e.type()); });
    }
};

// A subscriber that keeps its handler as a method, as the game's classes do.
struct Relay {
    BusEvent received{""};
    int count = 0;
    // Copies the event, so that its values can be read after send() has returned.
    void onEvent(BusEvent& e) {
        received = e;
        ++count;
    }
};

TEST_F(BusEventListenerTest, DeliversInSubscriptionOrderOnlyToThatType) {
    auto& bus = API::eventListener();
    bus.add(GameType::NEXT_GAME, recorder("a"));
    bus.add(GameType::SHOW_MENU, recorder("menu"));
    bus.add(GameType::NEXT_GAME, recorder("b"));
    bus.send(GameType::NEXT_GAME, 3, "add");
    bus.send(GameType::RESUME); // no subscriber: dropped silently
    EXPECT_EQ(calls, (std::vector<std::string>{"a:NEXT_GAME", "b:NEXT_GAME"}));
}

TEST_F(BusEventListenerTest, CarriesTheFourValues) {
    auto& bus = API::eventListener();
    BusEvent got{""};
    bus.add(GameType::NEXT_GAME, BusEventListener::handler([&](BusEvent& e) { got = e; }));
    bus.send(GameType::NEXT_GAME, 0, "stay", GameType::SKIP);
    EXPECT_EQ(got.type(), GameType::NEXT_GAME);
    EXPECT_EQ(got.data, rt::Value(0));
    EXPECT_EQ(got.dataType, "stay");
    EXPECT_EQ(got.copyEvent, GameType::SKIP);
}

// The mid-loading relay sends the copy event on with the same data and dataType: none for a plain advance.
TEST_F(BusEventListenerTest, RelaySendsCopyEventFromInsideItsHandler) {
    auto& bus = API::eventListener();
    Relay next;
    bus.add(GameType::MID_LOADING, BusEventListener::handler([&](BusEvent& e) {
                calls.push_back("relay start");
                // ASSERT_TRUE leaves only this lambda, not the test. That is enough to keep the
                // dereference below from running on an empty copyEvent.
                ASSERT_TRUE(e.copyEvent);
                // No fourth argument is passed on, so the event sent from here has an empty
                // copyEvent, as the last check of this test expects.
                bus.send(*e.copyEvent, e.data, e.dataType);
                calls.push_back("relay end");
            }));
    bus.add(GameType::NEXT_GAME, rt::Listener::of(&next, &Relay::onEvent));
    bus.add(GameType::NEXT_GAME, recorder("step"));
    bus.send(GameType::MID_LOADING, {}, std::nullopt, GameType::NEXT_GAME);

    // The inner send is delivered completely before the outer handler goes on.
    EXPECT_EQ(calls, (std::vector<std::string>{"relay start", "step:NEXT_GAME", "relay end"}));
    ASSERT_EQ(next.count, 1);
    EXPECT_TRUE(next.received.data.isNone());
    EXPECT_FALSE(next.received.dataType);
    EXPECT_FALSE(next.received.copyEvent);
}

TEST_F(BusEventListenerTest, HandlerSendingTheSameTypeAgainIsReentrant) {
    auto& bus = API::eventListener();
    int depth = 0;
    bus.add(GameType::PROGRESS_STEP, BusEventListener::handler([&](BusEvent& e) {
                calls.push_back("first " + e.data.toText());
                // depth is shared by the nested calls: the sends carry 0, 1 and 2, and at 3 the
                // handler stops sending. Each inner send reaches the second handler before the
                // outer one does, which is why the "second" lines come out as 2, 1, 0. "second 0"
                // also shows that an inner send leaves the outer event's data alone.
                if (++depth < 3) bus.send(GameType::PROGRESS_STEP, depth);
            }));
    bus.add(GameType::PROGRESS_STEP,
            BusEventListener::handler([&](BusEvent& e) { calls.push_back("second " + e.data.toText()); }));
    bus.send(GameType::PROGRESS_STEP, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1", "first 2", "second 2", "second 1", "second 0"}));
}

// A handler unsubscribed by an earlier handler of the same send is no longer subscribed when its turn comes, so
// it does not run; one subscribed during a send first hears the next send.
TEST_F(BusEventListenerTest, ChangesDuringDeliveryApplyFromTheNextTurn) {
    auto& bus = API::eventListener();
    rt::Listener removed = recorder("removed");
    rt::Listener late = recorder("late");
    bus.add(GameType::NEXT_GAME, BusEventListener::handler([&](BusEvent&) {
                calls.push_back("remover");
                bus.remove(GameType::NEXT_GAME, removed);
                bus.add(GameType::NEXT_GAME, late);
            }));
    bus.add(GameType::NEXT_GAME, removed);
    bus.send(GameType::NEXT_GAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
    calls.clear();
    // The remover runs again here: it removes a listener that is already gone and adds one that is
    // already there. Late still runs just once in this send.
    bus.send(GameType::NEXT_GAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "late:NEXT_GAME"}));
}

TEST_F(BusEventListenerTest, MethodHandlerIsRemovedByMakingItAgainAndAddedOnce) {
    auto& bus = API::eventListener();
    Relay relay;
    bus.add(GameType::SHOW_MENU, rt::Listener::of(&relay, &Relay::onEvent));
    // Two Listeners made from the same object and method count as the same one. The second add
    // therefore changes nothing, and a single remove() with a newly made Listener ends the
    // subscription.
    bus.add(GameType::SHOW_MENU, rt::Listener::of(&relay, &Relay::onEvent));
    bus.send(GameType::SHOW_MENU, 1);
    EXPECT_EQ(relay.count, 1);
    bus.remove(GameType::SHOW_MENU, rt::Listener::of(&relay, &Relay::onEvent));
    bus.send(GameType::SHOW_MENU, 2);
    EXPECT_EQ(relay.count, 1);
}

TEST_F(BusEventListenerTest, FailingHandlerIsLoggedAndTheOthersStillRun) {
    auto& bus = API::eventListener();
    bus.add(GameType::SKIP, BusEventListener::handler([](BusEvent&) { throw std::runtime_error("bad step"); }));
    bus.add(GameType::SKIP, recorder("after"));
    // The exception stays inside the bus: send() returns normally, and the text of the exception
    // goes to the run's log.
    bus.send(GameType::SKIP, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"after:SKIP"}));
    EXPECT_TRUE(rt.log().contains("bad step"));
}

TEST(BusEventListenerRunTest, EachRunHasItsOwnBus) {
    int heard = 0;
    {
        // This run ends with the block, before the second one is made, and its subscription ends
        // with it. The second send then reaches nobody and heard stays at 1. The counter lives
        // outside because the handler refers to it.
        rt::HeadlessRuntime first;
        API::eventListener().add(GameType::RESUME, BusEventListener::handler([&](BusEvent&) { ++heard; }));
        API::eventListener().send(GameType::RESUME);
    }
    rt::HeadlessRuntime second;
    API::eventListener().send(GameType::RESUME);
    EXPECT_EQ(heard, 1);
}

TEST(GameTypeTest, ConstantsAreDistinct) {
    // The list is kept by hand: a new constant is checked only once it is added here. Two equal
    // constants would share their subscribers, since the bus tells types apart by their text.
    std::vector<std::string> types{GameType::NEXT_GAME,   GameType::MORE_GAME,     GameType::SKIP,
                                   GameType::MID_LOADING, GameType::EFFECT,        GameType::SELECT_GOOD,
                                   GameType::SHOW_MENU,   GameType::PROGRESS_STEP, GameType::RESUME};
    // adjacent_find compares neighbours only, so equal strings have to be sorted next to each
    // other first.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::adjacent_find(types.begin(), types.end()), types.end());
}

} // namespace
